function markCurrentPage(page, first)
{
	var images = document.images;
	for (var i = 0; i < images.length; i++)
		images[i].src = (first + i == page) ? "images/pg_page2.gif" : "images/pg_page.gif";
}
function indexMessage(event)
{
	var data = folivexMessage(event, "page");
	var bar = folivexFrame("ltop");
	if (data == null || bar == null || event.source !== bar) return;
	if (folivexWholeNumber(data.page) && folivexWholeNumber(data.first))
		markCurrentPage(data.page, data.first);
}
window.addEventListener("message", indexMessage, false);
// Asked once the list's pictures are all there: an answer that came while
// the list was still being read would mark only the pictures read so far.
function askForCurrentPage()
{
	folivexPost(folivexFrame("ltop"), {folivex: "pageQuery"});
}
if (document.readyState == "loading")
	document.addEventListener("DOMContentLoaded", askForCurrentPage, false);
else
	askForCurrentPage();
