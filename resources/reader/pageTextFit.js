// Fits each text block to the width the PDF gives it (its data-w, in page
// pixels): the block is laid out in whatever face this machine has for its
// class, then stretched or squeezed horizontally to that width, so that it
// neither runs into the next block nor falls short of it. Runs when the
// document has been read and again when its fonts are ready, once per
// document also when one file holds many pages. Without script the blocks
// keep the widths of their faces. Blocks in the PDF's own faces carry no
// data-w and are left alone.
//
// One file may hold hundreds of pages, so a pass lays the document out once:
// it makes every change it needs before measuring, reads every width, and
// only then writes the scales; a block whose scale is already right is not
// touched again.
(function () {
	if (window.folivexTextFit) return;
	window.folivexTextFit = true;
	function fitTextBlocks() {
		var spans = document.querySelectorAll("span[data-w]");
		if (!spans.length || !document.body) return;
		var i, span;
		var probe = document.createElement("div");
		probe.style.cssText = "position:absolute;left:0;top:0;width:1000px;height:0;visibility:hidden";
		document.body.appendChild(probe);
		// Turned text is measured unturned, along its own baseline.
		var turned = document.querySelectorAll("div[data-turn]");
		var turns = [];
		for (i = 0; i < turned.length; i++) {
			turns.push(turned[i].style.transform);
			turned[i].style.transform = "none";
		}
		// A block keeps the scale an earlier pass gave it while it is
		// measured: its width divided by that scale is its face's width.
		for (i = 0; i < spans.length; i++) {
			span = spans[i];
			if (span.folivexScale) continue;
			span.style.display = "inline-block";
			span.style.transformOrigin = "0 0";
			span.style.transform = "none";
			span.folivexScale = 1;
			span.folivexTransform = "none";
		}
		// Widths in page pixels whatever zoom the page is shown at.
		var pagePixel = probe.getBoundingClientRect().width / 1000;
		var natural = [];
		for (i = 0; i < spans.length; i++)
			natural.push(spans[i].getBoundingClientRect().width / pagePixel / spans[i].folivexScale);
		document.body.removeChild(probe);
		for (i = 0; i < turned.length; i++) turned[i].style.transform = turns[i];
		for (i = 0; i < spans.length; i++) {
			span = spans[i];
			var scale = parseFloat(span.getAttribute("data-w")) / natural[i];
			var transform = "none";
			if (natural[i] > 0 && scale > 0.25 && scale < 4) transform = "scaleX(" + scale.toFixed(4) + ")";
			if (transform == span.folivexTransform) continue;
			span.style.transform = transform;
			span.folivexTransform = transform;
			span.folivexScale = transform == "none" ? 1 : parseFloat(scale.toFixed(4));
		}
	}
	if (document.readyState == "loading") document.addEventListener("DOMContentLoaded", fitTextBlocks);
	else fitTextBlocks();
	if (document.fonts && document.fonts.ready) document.fonts.ready.then(fitTextBlocks);
})();
