var firstpage = 1, lastpage = __FOLIVEX_PAGE_COUNT__, currentPage = 1;
try {
	var firstpage = parent.ltop.firstpage;
var lastpage = parent.ltop.lastpage;
var currentPage = parent.ltop.currentPage;
} catch (folivexError) {
}
if (!folivexWholeNumber(firstpage) || !folivexWholeNumber(lastpage)) {
	firstpage = 1;
	lastpage = __FOLIVEX_PAGE_COUNT__;
}
if (!folivexWholeNumber(currentPage))
	currentPage = firstpage;
for(i = firstpage; i <= lastpage; i++)
{
	var pagenumber = new String(i-firstpage+1);
	var tempstring = new String;
	tempstring = "<tr><td><img src='";
	if(i == currentPage)
		tempstring += "images/pg_page2.gif";
	else
		tempstring += "images/pg_page.gif";
	tempstring += "'><a href='#' onClick='javascript:MyGotoPage(" + pagenumber + "); return false'>Page "+ pagenumber + "</a></td></tr>";
	document.writeln(tempstring);
}
