// Fits each text block to the width the PDF gives it (its data-w, in page
// pixels): the block is laid out in whatever face this machine has for its
// class, then stretched or squeezed horizontally to that width, so that it
// neither runs into the next block nor falls short of it. Runs when the
// document has been read and again when its fonts are ready, once per
// document also when one file holds many pages. Without script the blocks
// keep the widths of their faces. Blocks in the PDF's own faces carry no
// data-w and are left alone.
//
// One file may hold hundreds of pages, so a pass lays the document out once
// or twice, never once per block: it makes every change it needs, then reads
// every width, then writes every scale. A block still as wide as its last
// pass left it is not touched; one whose face has changed since (a web font
// has arrived) is measured again unscaled, all such blocks together.
(function () {
	if (window.folivexTextFit) return;
	window.folivexTextFit = true;
	// Each block remembers the scale it was given (1 when none) and the width
	// in page pixels that the scale gave it.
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
		for (i = 0; i < spans.length; i++) {
			span = spans[i];
			if (span.folivexScale) continue;
			span.style.display = "inline-block";
			span.style.transformOrigin = "0 0";
			span.style.transform = "none";
			span.folivexScale = 1;
		}
		// Widths in page pixels whatever zoom the page is shown at.
		var pagePixel = probe.getBoundingClientRect().width / 1000;
		var width = [];
		for (i = 0; i < spans.length; i++) width.push(spans[i].getBoundingClientRect().width / pagePixel);
		var refit = [];
		var unscale = [];
		for (i = 0; i < spans.length; i++) {
			span = spans[i];
			if (span.folivexWidth !== undefined && Math.abs(width[i] - span.folivexWidth) < 0.01) continue;
			refit.push(i);
			if (span.folivexScale != 1) unscale.push(i);
		}
		if (unscale.length) {
			for (i = 0; i < unscale.length; i++) {
				spans[unscale[i]].style.transform = "none";
				spans[unscale[i]].folivexScale = 1;
			}
			for (i = 0; i < unscale.length; i++)
				width[unscale[i]] = spans[unscale[i]].getBoundingClientRect().width / pagePixel;
		}
		document.body.removeChild(probe);
		for (i = 0; i < turned.length; i++) turned[i].style.transform = turns[i];
		for (i = 0; i < refit.length; i++) {
			span = spans[refit[i]];
			var natural = width[refit[i]];
			var scale = parseFloat(span.getAttribute("data-w")) / natural;
			if (natural > 0 && scale > 0.25 && scale < 4) {
				var text = scale.toFixed(4);
				span.style.transform = "scaleX(" + text + ")";
				span.folivexScale = parseFloat(text);
			} else if (span.folivexScale != 1) {
				span.style.transform = "none";
				span.folivexScale = 1;
			}
			span.folivexWidth = natural * span.folivexScale;
		}
	}
	if (document.readyState == "loading") document.addEventListener("DOMContentLoaded", fitTextBlocks);
	else fitTextBlocks();
	if (document.fonts && document.fonts.ready) document.fonts.ready.then(fitTextBlocks);
})();
