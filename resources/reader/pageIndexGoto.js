	function MyGotoPage(newPage)
{
try {
	parent.ltop.gotopage(newPage);
} catch (folivexError) {
	folivexPost(folivexFrame("ltop"), {folivex: "gotopage", page: parseInt(newPage)});
}
}
