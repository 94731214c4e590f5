// One line of text blocks in the document's own fonts, written as one
// positioned element that holds each block as an inline span: a bold word,
// a superscript or a change of font inside the line stays in the line's
// text, so the browser's find matches a phrase across it and a copy keeps
// the line whole. Each span's margin puts its first glyph where the PDF
// does (the writer knows every glyph's advance), and each is raised to
// its own baseline.
#pragma once

#include "html/WebTextBlock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace folivex::html {

class WebTextLine {
public:
    void add(WebTextBlock block) { blocks_.push_back(std::move(block)); }
    bool empty() const { return blocks_.empty(); }

    // Appends the line, every top offset by `top`, ending in a line break
    // so that lines copied together stay apart (the line's own font size is
    // 0: the break adds no height); the line is empty afterwards.
    void write(std::string& out, int64_t top);

private:
    std::vector<WebTextBlock> blocks_;
};

}  // namespace folivex::html
