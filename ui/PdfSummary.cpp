/*
 * Builds the HTML summary of one PDF and shows it in a text box. summarizePdf() puts the file
 * system facts first, then opens the PDF and adds what it says of itself, and returns text and
 * page figures together without touching a widget. applyPdfSummary() does the showing, so reading
 * and showing can be done separately; showPdfSummary() does both in turn. The pieces rely on tabs
 * and newlines, which only the wrapper added at the end preserves.
 */
#include "ui/PdfSummary.h"

#include "engine/Document.h"
#include "ui/FileFacts.h"
#include "ui/LocalPath.h"
#include "ui/PlainTextMessage.h"

#include <QTextEdit>

namespace folivex::ui {

namespace {

// The one place that reads the options: the page range choice.
bool allPagesChosen(const job::ConvertOptions& options) { return options.pageRange == job::PageSelection::AllPages; }

// A path may hold markup characters: "a<b.pdf" becomes "a&lt;b.pdf" and is shown as typed.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

QString pathPiece(const QString& path) {
    return QStringLiteral("<span style=\"font-weight:bold; color:#0000C0;\">%1\n</span>")
        .arg(escaped(displayPath(path)));
}

QString headingPiece(const QString& text) {
    return QStringLiteral("<span style=\"font-weight:bold; text-decoration:underline; color:#000000;\">%1</span>")
        .arg(escaped(text));
}

QString plainPiece(const QString& text) {
    return QStringLiteral("<span style=\"color:#000000;\">%1</span>").arg(escaped(text));
}

// Without pre-wrap the tabs and newlines in the pieces would collapse into single spaces. The
// pieces go in by one arg() call, so a "%1" in a file name is left as it is.
QString wrapped(const QString& pieces) {
    return QStringLiteral("<div style=\"white-space:pre-wrap;\">%1</div>").arg(pieces);
}

QString versionLabel(const QString& version) {
    static const QStringList labels{QStringLiteral("1.0"), QStringLiteral("1.1"), QStringLiteral("1.2"),
                                    QStringLiteral("1.3"), QStringLiteral("1.4"), QStringLiteral("1.5")};
    // The position gives the Acrobat number: "1.4" is at index 4 and becomes "Acrobat 5.x". A
    // version outside the list, such as "1.7", is labelled unknown.
    qsizetype acrobat = labels.indexOf(version);
    if (acrobat < 0) return QStringLiteral(" (Unknown Acrobat Version) ");
    return QStringLiteral(" (Acrobat %1.x) ").arg(acrobat + 1);
}

// Pieces 1 to 5: what the file system says, and the first heading.
QString fileFactsPieces(const QString& path) {
    // Ends with the "PDF Description:" heading, which is therefore the last line for a PDF that
    // cannot be read.
    FileFacts facts = readFileFacts(path);
    QString created = creationTimeText(facts.created);
    if (created.isEmpty()) created = QStringLiteral("unknown");
    return pathPiece(path) + headingPiece(QStringLiteral("Summary:\n")) +
           plainPiece(QStringLiteral("\tFile Size: %1 KB (%2 Bytes)\n")
                          .arg(kilobytesNumber(facts.size), groupedNumber(facts.size))) +
           plainPiece(QStringLiteral("\tCreation Time: %1\n").arg(created)) +
           headingPiece(QStringLiteral("PDF Description:\n"));
}

// The last line gets no newline, so the summary does not end in an empty one.
QString permissionLine(const QString& name, bool allowed, bool last) {
    return QStringLiteral("\t%1: %2%3")
        .arg(name, allowed ? QStringLiteral("Allowed") : QStringLiteral("Not Allowed"),
             last ? QString() : QStringLiteral("\n"));
}

// Pieces 6 to 8: what the PDF says of itself.
QString documentPieces(const engine::DocumentFacts& facts) {
    // Rounded to one decimal because versionLabel() compares text: a float slightly off 1.4 still
    // has to read "1.4". The page size is scaled by 4/3, so 612 by 792 shows as 816 x 1056.
    QString version = QString::asprintf("%.1f", double(facts.pdfVersion));
    QString pageSize =
        QString::asprintf("%.0f x %.0f", facts.firstPageWidth * 4.0 / 3.0, facts.firstPageHeight * 4.0 / 3.0);
    return plainPiece(QStringLiteral("\tPDF Version: ") + version + versionLabel(version) + u'\n' +
                      QStringLiteral("\tPage Size: ") + pageSize + QStringLiteral(" Pixel\n") +
                      QStringLiteral("\tNumber of Pages: %1\n").arg(facts.pageCount)) +
           headingPiece(QStringLiteral("PDF Security:\n")) +
           plainPiece(permissionLine(QStringLiteral("Printing"), facts.mayPrint, false) +
                      permissionLine(QStringLiteral("Document Assembly"), facts.mayChange, false) +
                      permissionLine(QStringLiteral("Content Copying or Extraction"), facts.mayCopy, false) +
                      permissionLine(QStringLiteral("Commenting"), facts.mayAddNotes, true));
}

// The document's own facts, read with no password; none when it cannot be
// opened that way. Its own document, so a summary may be read during a run.
std::optional<engine::DocumentFacts> readFacts(const QString& pdfPath) {
    constexpr int32_t anyResolution = 72;  // no page is drawn
    auto document = engine::Document::open(pathToLocalString(pdfPath), engine::Passwords{}, anyResolution);
    // A file that needs a password to open ends here too and gets the same message as one that is
    // no PDF.
    if (!document.ok()) return std::nullopt;
    return document->facts();
}

}  // namespace

QString notValidPdfMessage() { return QStringLiteral("Not a valid pdf file!"); }

PdfSummary summarizePdf(const QString& pdfPath, const job::ConvertOptions& options) {
    PdfSummary summary;
    QString pieces = fileFactsPieces(pdfPath);
    if (auto facts = readFacts(pdfPath)) {
        summary.pdfReadable = true;
        summary.pageCount = facts->pageCount;
        // For a 12-page file this is 12 while All Pages is chosen; otherwise it stays unset, which
        // tells the caller to leave its End Page alone.
        if (allPagesChosen(options)) summary.endPageToShow = facts->pageCount;
        pieces += documentPieces(*facts);
    }
    summary.html = wrapped(pieces);
    return summary;
}

// Reads the file anew and shows no message, even when the PDF cannot be read.
QString summaryHtml(const QString& pdfPath, const job::ConvertOptions& options) {
    return summarizePdf(pdfPath, options).html;
}

PdfSummary showPdfSummary(QTextEdit& box, const QString& pdfPath, const job::ConvertOptions& options,
                          QWidget* messageParent) {
    PdfSummary summary = summarizePdf(pdfPath, options);
    applyPdfSummary(box, summary, messageParent);
    return summary;
}

void applyPdfSummary(QTextEdit& box, const PdfSummary& summary, QWidget* messageParent) {
    // The text is set before the message, because the modal box holds up this function until it is
    // answered.
    box.setHtml(summary.html);
    if (!summary.pdfReadable) showPlainTextMessage(messageParent, QMessageBox::Warning, notValidPdfMessage());
}

}  // namespace folivex::ui
