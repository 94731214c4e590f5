function folivexFromBar(event)
{
	var bar = window.frames["ltop"];
	return bar != null && event.source === bar;
}
function folivexLeftPane()
{
	var found = document.getElementsByName("leftpane");
	return found.length > 0 ? found[0] : null;
}
function folivexFullScreenElement()
{
	return document.fullscreenElement || document.webkitFullscreenElement || null;
}
function folivexSetFullScreen(on)
{
	var root = document.documentElement;
	var request = root.requestFullscreen || root.webkitRequestFullscreen;
	var leave = document.exitFullscreen || document.webkitExitFullscreen;
	var result = null;
	if (on && folivexFullScreenElement() == null && request) result = request.call(root);
	else if (!on && folivexFullScreenElement() != null && leave) result = leave.call(document);
	if (result && typeof result.then == "function") result.then(null, function () {});
}
function folivexFrameSetMessage(event)
{
	if (!folivexFromBar(event)) return;
	var data = folivexMessage(event, "leftPaneCols");
	if (data != null) {
		var pane = folivexLeftPane();
		if (pane != null && (data.value === "0,*" || data.value === "150,*")) pane.cols = data.value;
		return;
	}
	data = folivexMessage(event, "barRows");
	if (data != null) {
		var frameSets = document.getElementsByTagName("frameset");
		if (frameSets.length > 0 && /^[0-9]{2,3},\*$/.test(String(data.value))) frameSets[0].rows = data.value;
		return;
	}
	data = folivexMessage(event, "fullScreen");
	if (data != null && typeof data.on == "boolean") folivexSetFullScreen(data.on);
}
function folivexFullScreenChanged()
{
	folivexPost(window.frames["ltop"], {folivex: "fullScreenState", on: folivexFullScreenElement() != null});
}
window.addEventListener("message", folivexFrameSetMessage, false);
document.addEventListener("fullscreenchange", folivexFullScreenChanged, false);
document.addEventListener("webkitfullscreenchange", folivexFullScreenChanged, false);
