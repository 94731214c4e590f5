var urlname = new String("");
try {
	var urlname = new String(parent.lbottom.location.href);
} catch (folivexError) {
}
// Unreadable, or not loaded yet: the left pane shows the page the frame set names.
if (urlname.search("pg_index.htm") == -1 && urlname.search("pg_bmark.htm") == -1)
	urlname = new String("__FOLIVEX_LEFT_PANE_FILE__");
	var pos = urlname.search("pg_index.htm");
	if(pos == -1)
		IsPageIndexLoaded = 0;
	else
		IsPageIndexLoaded = 1;
	gotopage(parseInt(firstpage));
	// On a narrow screen the pages take the whole width; the button brings
	// the left pane back.
	if (window.innerWidth > 0 && window.innerWidth < 700) {
		setLeftPaneCols("0,*");
		document.images["LeftPaneButton"].src = "images/pg_lpane2.gif";
	}
	fitBarHeight();
	window.addEventListener("load", fitBarHeight, false);
	window.addEventListener("resize", fitBarHeight, false);
