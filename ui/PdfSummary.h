// The summary box's text for one listed file: its path, size and creation
// time, and what the PDF says of itself (version, first page size, page
// count, permissions). The PDF is read anew on every call.
#pragma once

#include "job/ConvertOptions.h"

#include <QString>

#include <optional>

class QTextEdit;
class QWidget;

namespace folivex::ui {

struct PdfSummary {
    QString html;              // the whole box content
    bool pdfReadable = false;  // false: the box ends after "PDF Description:" and "Not a valid pdf file!" is due
    int pageCount = 0;
    // The End Page value the option tree shows after this summary: the page
    // count while All Pages is chosen; none otherwise or when the PDF could
    // not be read.
    std::optional<int> endPageToShow;
};

// `pdfPath` as LocalPath carries it. Needs a platform::ProcessState.
PdfSummary summarizePdf(const QString& pdfPath, const job::ConvertOptions& options);
QString summaryHtml(const QString& pdfPath, const job::ConvertOptions& options);

// The whole click action for a host that has a summary box: writes the
// first pieces, reads the PDF, shows "Not a valid pdf file!" (owned by
// `messageParent`) when it cannot be read, else writes the rest. The caller
// applies `endPageToShow` to its End Page row.
PdfSummary showPdfSummary(QTextEdit& box, const QString& pdfPath, const job::ConvertOptions& options,
                          QWidget* messageParent);

// Shows a summary read earlier: its text in `box`, and "Not a valid pdf
// file!" when the PDF could not be read.
void applyPdfSummary(QTextEdit& box, const PdfSummary& summary, QWidget* messageParent);

QString notValidPdfMessage();

}  // namespace folivex::ui
