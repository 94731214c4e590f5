// A double click on empty space scrolls the page down one pixel every 10
// milliseconds until a mouse press or the end of the page stops it. A double
// click on a word selects the word and leaves the page where it is.
var currentpos, timer;
function initialize(event)
{
	var target = event && event.target;
	if (target && target.closest && target.closest("span,a")) return;
	if (window.getSelection && String(window.getSelection()).trim() != "") return;
	sc();
	timer = setInterval(scrollwindow, 10);
}
function sc() {
	clearInterval(timer);
}
function scrollwindow()
{
	currentpos = window.pageYOffset;
	window.scroll(0, currentpos + 1);
	if (window.pageYOffset == currentpos)
		sc();
}
document.onmousedown = sc;
document.ondblclick = initialize;
