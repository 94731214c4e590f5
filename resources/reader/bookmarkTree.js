var USETEXTLINKS = 1;
var indexOfEntries = new Array;
var nEntries = 0;
var doc = document;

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
}

function setStateFolder(isOpen)
{
	if (isOpen == this.isOpen)
		return;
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

function hideEntryElement(entry)
{
	if (!entry.navObj || entry.navObj.style.display == "none")
		return;
	entry.navObj.style.display = "none";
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
	this.navObj.style.display = "block";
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
	var nodeLink;
	this.createIndex();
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
	doc.write("<table class='toolbar' id='" + name + "' border=0 cellspacing=0 cellpadding=0><tr><td valign=middle nowrap>");
}

function endEntry(entry, name)
{
	doc.write("</td></tr></table>");
	entry.navObj = doc.getElementById(name);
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
	this.iconImg = doc.getElementById("folderIcon" + this.id);
	this.nodeImg = doc.getElementById("nodeIcon" + this.id);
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
	this.iconImg = doc.getElementById("itemIcon" + this.id);
}

// A bookmark whose action opens a web address opens it in the whole window.
function outputFolderLink()
{
	if (this.uri) {
		doc.write("<a href='" + attributeText(this.uri) + "' target=\"_top\">");
	} else if (this.hreference) {
		doc.write("<a href='#' onClick='javascript:MyGotoPage(" + pageNumberText(this.hreference) + "); return false'");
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
	root0.initialize(0, 1, "");
	root0.display();
	doc.write("<div>&nbsp;</div>");
	// Closing and opening the root leaves every folder below it closed.
	clickOnNode(0);
	clickOnNode(0);
}
