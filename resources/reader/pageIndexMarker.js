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
folivexPost(folivexFrame("ltop"), {folivex: "pageQuery"});
