var firstpage;
var lastpage;
try {
	firstpage = parent.firstpage;
	lastpage = parent.lastpage;
} catch (folivexError) {
}
// Opened from disk the frame set cannot be read; the bar knows the count.
if (!folivexWholeNumber(firstpage) || !folivexWholeNumber(lastpage)) {
	firstpage = 1;
	lastpage = __FOLIVEX_PAGE_COUNT__;
}
var currentPage = firstpage;
var currentZoom = 100;
var IsPageIndexLoaded = 1;
// The bar's own record of the left pane's columns, for when it cannot read them.
var leftPaneCols = "150,*";

function pageFileName(pageNumber)
{
	var digits = String(pageNumber);
	while (digits.length < 4)
		digits = "0" + digits;
	return "pg_" + digits + ".htm";
}

function leftPaneFrameSet()
{
	try {
		if (parent.leftpane && parent.leftpane.cols != undefined)
			return parent.leftpane;
	} catch (folivexError) {
	}
	try {
		var found = parent.document.getElementsByName("leftpane");
		if (found.length > 0)
			return found[0];
	} catch (folivexError) {
	}
	return null;
}

function getLeftPaneCols()
{
	var frameSet = leftPaneFrameSet();
	if (frameSet != null)
		leftPaneCols = String(frameSet.cols);
	return leftPaneCols;
}

function setLeftPaneCols(cols)
{
	leftPaneCols = cols;
	var frameSet = leftPaneFrameSet();
	if (frameSet != null)
		frameSet.cols = cols;
	else if (parent !== window)
		folivexPost(parent, {folivex: "leftPaneCols", value: cols});
}

// The bar's buttons wrap on a narrow screen; its frame grows to show every
// row of them, and shrinks back when they fit on one.
var barRows = "30,*";
function setBarRows(rows)
{
	if (rows == barRows)
		return;
	barRows = rows;
	try {
		parent.document.getElementsByTagName("frameset")[0].rows = rows;
	} catch (folivexError) {
		if (parent !== window)
			folivexPost(parent, {folivex: "barRows", value: rows});
	}
}

function fitBarHeight()
{
	var table = document.getElementsByTagName("table")[0];
	if (!table)
		return;
	// One row of buttons fits the frame set's 30 pixels (its selects may
	// stand out a little); wrapped rows get the height they need.
	var height = Math.ceil(table.getBoundingClientRect().height) + 10;
	setBarRows((height > 50 ? Math.min(height, 300) : 30) + ",*");
}

function showhideleftpane()
{
	if (getLeftPaneCols() != "0,*") {
		setLeftPaneCols("0,*");
		document.images["LeftPaneButton"].src = "images/pg_lpane2.gif";
	} else {
		setLeftPaneCols("150,*");
		document.images["LeftPaneButton"].src = "images/pg_lpane1.gif";
	}
}

function openLeftPanePage(indexLoaded, fileName)
{
	if (IsPageIndexLoaded == indexLoaded && getLeftPaneCols() != "0,*")
		return;
	IsPageIndexLoaded = indexLoaded;
	setLeftPaneCols("150,*");
	document.images["LeftPaneButton"].src = "images/pg_lpane1.gif";
	try {
		parent.lbottom.location.href = fileName;
	} catch (folivexError) {
	}
}

function OpenIndexPage()
{
	openLeftPanePage(1, "pg_index.htm");
}

function OpenBookMarksPage()
{
	openLeftPanePage(0, "pg_bmark.htm");
}

function setPageButtons()
{
	document.images["FirstPageButton"].src = "images/pg_first.gif";
	document.images["BackPageButton"].src = "images/pg_back.gif";
	document.images["NextPageButton"].src = "images/pg_next.gif";
	document.images["EndPageButton"].src = "images/pg_end.gif";
	if (currentPage == firstpage) {
		document.images["FirstPageButton"].src = "images/pg_first2.gif";
		document.images["BackPageButton"].src = "images/pg_back2.gif";
	}
	if (currentPage == lastpage) {
		document.images["NextPageButton"].src = "images/pg_next2.gif";
		document.images["EndPageButton"].src = "images/pg_end2.gif";
	}
}

function markPageIndex()
{
	try {
		var images = parent.lbottom.document.images;
		for (var i = firstpage; i <= lastpage; i++) {
			if (i - firstpage < images.length)
				images[i - firstpage].src = (i == currentPage) ? "images/pg_page2.gif" : "images/pg_page.gif";
		}
	} catch (folivexError) {
		folivexPost(folivexFrame("lbottom"), {folivex: "page", page: currentPage, first: firstpage, last: lastpage});
	}
}

// The page box, the buttons and the index marker follow `page`.
function showPage(page)
{
	currentPage = page;
	document.pageListForm.pageList.selectedIndex = currentPage - firstpage;
	setPageButtons();
	if (IsPageIndexLoaded == 1)
		markPageIndex();
}

function gotopage(newPage)
{
	if (newPage >= firstpage && newPage <= lastpage) {
		var page = parseInt(newPage);
		try {
			parent.contents.location.href = pageFileName(page);
		} catch (folivexError) {
		}
		showPage(page);
	}
}

// A page file tells the bar its name whenever it is shown, also after the
// history's back and forward and after a link inside a page.
function pageShown(fileName)
{
	var found = /^pg_(\d+)\.[A-Za-z]+$/.exec(String(fileName));
	if (!found)
		return;
	var page = parseInt(found[1], 10) - 1 + firstpage;
	if (page >= firstpage && page <= lastpage && page != currentPage)
		showPage(page);
}

function pageChange(selObj)
{
	gotopage(parseInt(selObj.options[selObj.selectedIndex].value));
}

function setNewZoom(newZoom)
{
	if (newZoom >= 50 && newZoom <= 200 && newZoom != currentZoom) {
		currentZoom = newZoom;
		try {
			parent.contents.document.body.style.zoom = newZoom / 100;
		} catch (folivexError) {
		}
		folivexPost(folivexFrame("contents"), {folivex: "zoom", value: currentZoom});
		document.zoomList.zoomSelected.selectedIndex = (newZoom - 50) / 10;
	}
}

function zoomIn()
{
	setNewZoom(currentZoom + 10);
}

function zoomOut()
{
	setNewZoom(currentZoom - 10);
}

function zoomChange(selObj)
{
	setNewZoom(parseInt(selObj.options[selObj.selectedIndex].value));
}

function printContents()
{
	try {
		if (parent.contents.document.execCommand("print"))
			return;
		parent.contents.focus();
		parent.contents.print();
	} catch (folivexError) {
		folivexPost(folivexFrame("contents"), {folivex: "print"});
	}
}

// Every frame shares the window's history, so the bar's own history serves
// when the contents frame cannot be reached.
function contentsHistory(step)
{
	try {
		if (step < 0)
			parent.contents.history.back();
		else
			parent.contents.history.forward();
	} catch (folivexError) {
		if (step < 0)
			history.back();
		else
			history.forward();
	}
}

var mode = 0;
var old = new Array();

function hasFullScreenApi()
{
	var root = document.documentElement;
	return !!(root.requestFullscreen || root.webkitRequestFullscreen);
}

function switchFullScreen(on)
{
	try {
		var topDocument = top.document;
		var root = topDocument.documentElement;
		var result = null;
		if (on)
			result = (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
		else if (topDocument.fullscreenElement || topDocument.webkitFullscreenElement)
			result = (topDocument.exitFullscreen || topDocument.webkitExitFullscreen).call(topDocument);
		if (result && typeof result.then == "function")
			result.then(null, function () {});
	} catch (folivexError) {
		folivexPost(parent, {folivex: "fullScreen", on: on});
	}
	mode = on ? 1 : 0;
}

function fullme(e)
{
	if (hasFullScreenApi()) {
		switchFullScreen(mode == 0);
		return true;
	}
	var hasAll = (document.all !== undefined);
	if (mode == 0) {
		if (hasAll) {
			if (top.document.body.offsetWidth == screen.availWidth) {
				alert("Your IE window has been locked, so you can't use the full screen mode, you may double click on your IE caption bar and try again.");
				e.returnValue = false;
				return false;
			}
			top.moveBy(e.clientX - e.screenX, e.clientY - e.screenY);
			top.resizeBy(screen.availWidth - top.document.body.offsetWidth, screen.availHeight - top.document.body.offsetHeight);
		} else {
			top.moveTo(0, 0);
			top.resizeTo(screen.availWidth, screen.availHeight);
			old[0] = window.toolbar.visible;
			old[1] = window.statusbar.visible;
			old[2] = window.menubar.visible;
			window.toolbar.visible = false;
			window.statusbar.visible = false;
			window.menubar.visible = false;
		}
		mode = 1;
	} else {
		if (hasAll) {
			top.moveTo(0, 0);
			top.resizeTo(screen.availWidth, screen.availHeight);
		} else {
			window.toolbar.visible = old[0];
			window.statusbar.visible = old[1];
			window.menubar.visible = old[2];
		}
		mode = 0;
	}
	return true;
}

function barMessage(event)
{
	var data;
	if (folivexMessage(event, "zoomQuery") != null) {
		folivexPost(event.source, {folivex: "zoom", value: currentZoom});
	} else if (folivexMessage(event, "pageQuery") != null) {
		folivexPost(event.source, {folivex: "page", page: currentPage, first: firstpage, last: lastpage});
	} else if ((data = folivexMessage(event, "gotopage")) != null) {
		var leftPane = folivexFrame("lbottom");
		if (leftPane != null && event.source === leftPane && folivexWholeNumber(data.page))
			gotopage(data.page);
	} else if ((data = folivexMessage(event, "shown")) != null) {
		var contents = folivexFrame("contents");
		if (contents != null && event.source === contents)
			pageShown(data.file);
	} else if ((data = folivexMessage(event, "fullScreenState")) != null) {
		if (parent !== window && event.source === parent && typeof data.on == "boolean")
			mode = data.on ? 1 : 0;
	}
}
window.addEventListener("message", barMessage, false);
