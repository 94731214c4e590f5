for(i = firstpage; i <= lastpage; i++)
{
	var pageindex = i-firstpage+1;
	var pageListItem;
	var countPages = lastpage-firstpage+1;
	if(i == currentPage)
		pageListItem = "<option value='" + i + "' selected>page " + pageindex;
	else
		pageListItem = "<option value='" + i + "'>page " + pageindex;
	pageListItem = pageListItem + " of " + countPages + "</option>";
	document.writeln(pageListItem);
}
