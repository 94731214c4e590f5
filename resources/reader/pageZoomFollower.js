var currentZoom;
try {
var currentZoom = parent.ltop.currentZoom;
} catch (folivexError) { currentZoom = undefined; }
if(currentZoom != undefined)
document.body.style.zoom=currentZoom/100;
window.addEventListener("message", function (event) {
	var data = event.data;
	var bar = null;
	try { bar = parent.ltop; } catch (folivexError) {}
	if (!bar || event.source !== bar || data === null || typeof data != "object") return;
	if (data.folivex === "zoom" && typeof data.value == "number" && data.value >= 50 && data.value <= 200)
		document.body.style.zoom = data.value / 100;
	else if (data.folivex === "print")
		window.print();
}, false);
try { parent.ltop.postMessage({folivex: "zoomQuery"}, "*"); } catch (folivexError) {}
// Tells the bar which page is shown, each time it is shown (a page taken
// back from the history included), so that the bar follows it.
window.addEventListener("pageshow", function () {
	var name = location.pathname.substring(location.pathname.lastIndexOf("/") + 1);
	try { parent.ltop.postMessage({folivex: "shown", file: decodeURIComponent(name)}, "*"); } catch (folivexError) {}
}, false);
