var USETEXTLINKS = 1;
var indexOfEntries = new Array;
var nEntries = 0;
var doc = document;
var browserVersion = 0;
var selectedFolder = 0;

function MyGotoPage(newPage)
{
	try {
		parent.ltop.gotopage(newPage);
	} catch (folivexError) {
		folivexPost(folivexFrame("ltop"), {folivex: "gotopage", page: parseInt(newPage, 10)});
	}
}

// A page number for a script call written into the page: digits only.
function pageNumberText(value)
{
	var page = parseInt(value, 10);
	return isNaN(page) ? "0" : String(page);
}

function attributeText(value)
{
	return String(value).replace(/&/g, "&amp;").replace(/'/g, "&#39;").replace(/"/g, "&quot;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

function findEntryElement(name)
{
	if (doc.getElementById)
		return doc.getElementById(name);
	return doc.all[name];
}

function Folder(folderDescription, hreference, uri)
{
	this.desc = folderDescription;
	this.hreference = hreference;
	this.uri = uri;
	this.id = -1;
	this.navObj = 0;
	this.iconImg = 0;
	this.nodeImg = 0;
	this.isLastNode = 0;
	this.isOpen = true;
	this.iconSrc = "images/pg_bopen.gif";
	this.children = new Array;
	this.nChildren = 0;
	this.initialize = initializeFolder;
	this.setState = setStateFolder;
	this.addChild = addChild;
	this.createIndex = createEntryIndex;
	this.hide = hideFolder;
	this.display = display;
	this.renderOb = drawFolder;
	this.totalHeight = totalHeight;
	this.subEntries = folderSubEntries;
	this.outputLink = outputFolderLink;
}

function Item(itemDescription, itemLink)
{
	this.desc = itemDescription;
	this.link = itemLink;
	this.id = -1;
	this.navObj = 0;
	this.iconImg = 0;
	this.iconSrc = "images/pg_bdoc.gif";
	this.initialize = initializeItem;
	this.createIndex = createEntryIndex;
	this.hide = hideItem;
	this.display = display;
	this.renderOb = drawItem;
	this.totalHeight = totalHeight;
}

function setStateFolder(isOpen)
{
	var subEntries;
	var totalHeight;
	var fIt = 0;
	var i = 0;
	if (isOpen == this.isOpen)
		return;
	if (browserVersion == 2) {
		totalHeight = 0;
		for (i = 0; i < this.nChildren; i++)
			totalHeight = totalHeight + this.children[i].navObj.clip.height;
		subEntries = this.subEntries();
		if (this.isOpen)
			totalHeight = 0 - totalHeight;
		for (fIt = this.id + subEntries + 1; fIt < nEntries; fIt++)
			indexOfEntries[fIt].navObj.moveBy(0, totalHeight);
	}
	this.isOpen = isOpen;
	propagateChangesInState(this);
}

function propagateChangesInState(folder)
{
	var i = 0;
	if (folder.isOpen) {
		if (folder.nodeImg)
			folder.nodeImg.src = folder.isLastNode ? "images/pg_bmlastnode.gif" : "images/pg_bmnode.gif";
		if (folder.iconImg)
			folder.iconImg.src = "images/pg_bopen.gif";
		for (i = 0; i < folder.nChildren; i++)
			folder.children[i].display();
	} else {
		if (folder.nodeImg)
			folder.nodeImg.src = folder.isLastNode ? "images/pg_bplastnode.gif" : "images/pg_bpnode.gif";
		if (folder.iconImg)
			folder.iconImg.src = "images/pg_bclosed.gif";
		for (i = 0; i < folder.nChildren; i++)
			folder.children[i].hide();
	}
}

function isEntryHidden(entry)
{
	if (browserVersion == 1)
		return entry.navObj.style.display == "none";
	return entry.navObj.visibility == "hiden";
}

function hideEntryElement(entry)
{
	if (!entry.navObj || isEntryHidden(entry))
		return;
	if (browserVersion == 1)
		entry.navObj.style.display = "none";
	else
		entry.navObj.visibility = "hiden";
}

function hideFolder()
{
	hideEntryElement(this);
	this.setState(0);
}

function hideItem()
{
	hideEntryElement(this);
}

function display()
{
	if (!this.navObj)
		return;
	if (browserVersion == 1)
		this.navObj.style.display = "block";
	else
		this.navObj.visibility = "show";
}

function totalHeight()
{
	var height = browserVersion == 2 ? this.navObj.clip.height : this.navObj.offsetHeight;
	var i = 0;
	if (this.isOpen)
		for (i = 0; i < this.nChildren; i++)
			height = height + this.children[i].totalHeight();
	return height;
}

function folderSubEntries()
{
	var i = 0;
	var count = this.nChildren;
	for (i = 0; i < this.nChildren; i++)
		if (this.children[i].children)
			count = count + this.children[i].subEntries();
	return count;
}

function addChild(childNode)
{
	this.children[this.nChildren] = childNode;
	this.nChildren++;
	return childNode;
}

function createEntryIndex()
{
	this.id = nEntries;
	indexOfEntries[nEntries] = this;
	nEntries++;
}

function nodePicture(id, src)
{
	return "<img name='nodeIcon" + id + "' id='nodeIcon" + id + "' src='" + src + "' width=16 height=22 border=0>";
}

function initializeFolder(level, lastNode, leftSide)
{
	var i = 0;
	var nodeLink = "<a>";
	this.createIndex();
	if (browserVersion > 0)
		nodeLink = "<a href='#' onClick='clickOnNode(" + this.id + "); return false'>";
	if (level > 0) {
		if (lastNode) {
			this.renderOb(leftSide + nodeLink + nodePicture(this.id, "images/pg_bmlastnode.gif") + "</a>");
			leftSide = leftSide + "<img src='images/pg_bblank.gif' width=16 height=22>";
			this.isLastNode = 1;
		} else {
			this.renderOb(leftSide + nodeLink + nodePicture(this.id, "images/pg_bmnode.gif") + "</a>");
			leftSide = leftSide + "<img src='images/pg_bvertline.gif' width=16 height=22>";
			this.isLastNode = 0;
		}
	} else {
		this.renderOb("");
	}
	for (i = 0; i < this.nChildren; i++)
		this.children[i].initialize(level + 1, i == this.nChildren - 1 ? 1 : 0, leftSide);
}

function initializeItem(level, lastNode, leftSide)
{
	this.createIndex();
	if (level > 0) {
		if (lastNode)
			this.renderOb(leftSide + "<img src='images/pg_blastnode.gif' width=16 height=22>");
		else
			this.renderOb(leftSide + "<img src='images/pg_bnode.gif' width=16 height=22>");
	} else {
		this.renderOb("");
	}
}

function startEntry(name)
{
	if (browserVersion == 2) {
		if (!doc.yPos)
			doc.yPos = 8;
		doc.write("<layer id='" + name + "' top=" + doc.yPos + " visibility=hiden>");
	}
	doc.write("<table class='toolbar'");
	if (browserVersion == 1)
		doc.write(" id='" + name + "'");
	doc.write(" border=0 cellspacing=0 cellpadding=0><tr><td valign=middle nowrap>");
}

function endEntry(entry, name)
{
	doc.write("</td></tr></table>");
	if (browserVersion == 2) {
		doc.write("</layer>");
		entry.navObj = doc.layers[name];
		doc.yPos = doc.yPos + entry.navObj.clip.height;
	} else if (browserVersion == 1) {
		entry.navObj = findEntryElement(name);
	}
}

function entryPicture(entry, name)
{
	if (browserVersion == 2)
		return entry.navObj.document.images[name];
	if (browserVersion == 1)
		return findEntryElement(name);
	return 0;
}

function drawFolder(leftSide)
{
	startEntry("folder" + this.id);
	doc.write(leftSide);
	this.outputLink();
	doc.write("<img name='folderIcon" + this.id + "' id='folderIcon" + this.id + "' src='" + this.iconSrc + "' width=16 height=22 border=0></a>");
	doc.write("</td><td valign=middle nowrap>");
	if (USETEXTLINKS) {
		this.outputLink();
		doc.write(this.desc + "</a>");
	} else {
		doc.write(this.desc);
	}
	endEntry(this, "folder" + this.id);
	this.iconImg = entryPicture(this, "folderIcon" + this.id);
	this.nodeImg = entryPicture(this, "nodeIcon" + this.id);
}

function drawItem(leftSide)
{
	startEntry("item" + this.id);
	doc.write(leftSide);
	doc.write("<a href=" + this.link + ">");
	doc.write("<img name='itemIcon" + this.id + "' id='itemIcon" + this.id + "' src='" + this.iconSrc + "' width=16 height=22 border=0>");
	doc.write("</a></td><td valign=middle nowrap>");
	if (USETEXTLINKS)
		doc.write("<a href=" + this.link + ">" + this.desc + "</a>");
	else
		doc.write(this.desc);
	endEntry(this, "item" + this.id);
	this.iconImg = entryPicture(this, "itemIcon" + this.id);
}

// A bookmark whose action opens a web address opens it in the whole window.
function outputFolderLink()
{
	if (this.uri) {
		doc.write("<a href='" + attributeText(this.uri) + "' target=\"_top\">");
	} else if (this.hreference) {
		doc.write("<a href='#' onClick='javascript:MyGotoPage(" + pageNumberText(this.hreference) + "); return false'");
		if (browserVersion > 0)
			doc.write(" onClick='javascript:clickOnFolder(" + this.id + ")'");
		doc.write(">");
	} else {
		doc.write("<a>");
	}
}

function gFld(description, hreference, uri)
{
	folder = new Folder(description, hreference, uri);
	return folder;
}

function gLnk(target, description, linkData)
{
	fullLink = "";
	if (target == 0)
		fullLink = "'" + attributeText(linkData) + "' target=\"basefrm\"";
	else if (target == 1)
		fullLink = "'" + attributeText(linkData) + "' target=\"_top\"";
	else
		fullLink = "'#' onClick='javascript:MyGotoPage(" + pageNumberText(linkData) + "); return false'";
	linkItem = new Item(description, fullLink);
	return linkItem;
}

function insFld(parentFolder, childFolder)
{
	return parentFolder.addChild(childFolder);
}

function insDoc(parentFolder, document)
{
	parentFolder.addChild(document);
}

function clickOnNode(folderId)
{
	var clickedFolder = indexOfEntries[folderId];
	clickedFolder.setState(!clickedFolder.isOpen);
}

function clickOnFolder(folderId)
{
	var clickedFolder = indexOfEntries[folderId];
	if (!clickedFolder.isOpen)
		clickOnNode(folderId);
}

function initializeDocument()
{
	// Current browsers keep document.all but make it test false: look for
	// its presence, so that they fold and unfold folders.
	if (doc.all !== undefined)
		browserVersion = 1;
	else if (doc.layers)
		browserVersion = 2;
	else
		browserVersion = 0;
	root0.initialize(0, 1, "");
	root0.display();
	if (browserVersion > 0) {
		if (browserVersion == 2)
			doc.write("<layer top=" + indexOfEntries[nEntries - 1].navObj.top + ">&nbsp;</layer>");
		else
			doc.write("<div>&nbsp;</div>");
		clickOnNode(0);
		clickOnNode(0);
	}
}
