// Script helpers every reader page carries for talking to the other frames.
//
// Opened from disk, each page of the reader is its own origin in current
// browsers, so a frame cannot read another frame's variables or document.
// The pages then fall back to window.postMessage. Every message is a plain
// object whose `folivex` field names its kind; receivers check the shape of
// every message and ignore anything else:
//
//   to the navigation bar (frame "ltop"):
//     {folivex:"gotopage", page:N}       from the left pane: show page N
//     {folivex:"pageQuery"}              answered with a "page" message
//     {folivex:"zoomQuery"}              answered with a "zoom" message
//     {folivex:"fullScreenState", on:B}  from the frame set, after a change
//   to the left pane (frame "lbottom", the page index):
//     {folivex:"page", page:N, first:F, last:L}
//   to the contents frame (the page files):
//     {folivex:"zoom", value:Z}          Z: percent, 50..200
//     {folivex:"print"}                  print yourself
//   to the frame set (from "ltop" only):
//     {folivex:"leftPaneCols", value:"0,*" or "150,*"}
//     {folivex:"fullScreen", on:B}
#pragma once

#include <string>

namespace folivex::job {

// Function definitions (no script element): folivexFrame(name) gives the
// sibling frame of that name or null, folivexPost(target, message) posts
// without ever throwing, folivexMessage(event, kind) gives the message data
// when it is a Folivex message of that kind (else null), and
// folivexWholeNumber(value) tells a finite whole number.
std::string frameMessagingScript();

}  // namespace folivex::job
