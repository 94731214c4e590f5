function folivexFrame(name)
{
	try {
		var frame = parent[name];
		return frame ? frame : null;
	} catch (folivexError) {
		return null;
	}
}
function folivexPost(target, message)
{
	try {
		if (target) target.postMessage(message, "*");
	} catch (folivexError) {
	}
}
function folivexMessage(event, kind)
{
	var data = event.data;
	if (data === null || typeof data != "object" || data.folivex !== kind) return null;
	return data;
}
function folivexWholeNumber(value)
{
	return typeof value == "number" && isFinite(value) && Math.floor(value) == value;
}
