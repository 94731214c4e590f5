// "--inspect FILE.pdf [PAGE | --outline] [--password-file FILE]
// [--resolution DPI]": prints what the engine makes of a PDF. Without PAGE,
// one line per page with its size and the number of elements of each kind
// and of link areas; with PAGE, every element and link area of that page,
// one line each; with --outline, the outline in its line format (one line
// per item: TABs for its level, the title with the escapes that keep it from
// being taken for the rest of the line, "<>," and nine numbers beginning
// with the page; engine::outlineLine). Printed through ConsoleText.
#pragma once

namespace folivex::cli {

// args: the arguments after "--inspect". Answers the process exit code:
// 0 done, 1 the file or page could not be read, 2 wrong arguments.
int runInspect(int argc, char** argv);

}  // namespace folivex::cli
