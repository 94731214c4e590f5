#include "ui/PdfSummary.h"

#include "engine/DocumentSummary.h"
#include "ui/FileFacts.h"
#include "ui/LocalPath.h"

#include <QMessageBox>
#include <QTextEdit>

namespace folivex::ui {

namespace {

// The one place that reads the options: the page range choice.
bool allPagesChosen(const job::ConvertOptions& options) { return options.pageRange == job::PageSelection::AllPages; }

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

QString pathPiece(const QString& path) {
    return QStringLiteral("<span style=\"font-weight:bold; color:#0000C0;\">%1\n</span>").arg(escaped(displayPath(path)));
}

QString headingPiece(const QString& text) {
    return QStringLiteral("<span style=\"font-weight:bold; text-decoration:underline; color:#000000;\">%1</span>")
        .arg(escaped(text));
}

QString plainPiece(const QString& text) {
    return QStringLiteral("<span style=\"color:#000000;\">%1</span>").arg(escaped(text));
}

QString wrapped(const QString& pieces) {
    return QStringLiteral("<div style=\"white-space:pre-wrap;\">%1</div>").arg(pieces);
}

QString versionLabel(const QString& version) {
    static const QStringList labels{QStringLiteral("1.0"), QStringLiteral("1.1"), QStringLiteral("1.2"),
                                    QStringLiteral("1.3"), QStringLiteral("1.4"), QStringLiteral("1.5")};
    qsizetype acrobat = labels.indexOf(version);
    if (acrobat < 0) return QStringLiteral(" (Unknown Acrobat Version) ");
    return QStringLiteral(" (Acrobat %1.x) ").arg(acrobat + 1);
}

// Pieces 1 to 5: what the file system says, and the first heading.
QString fileFactsPieces(const QString& path) {
    FileFacts facts = readFileFacts(path);
    QString created = creationTimeText(facts.created);
    if (created.isEmpty()) created = QStringLiteral("unknown");
    return pathPiece(path) + headingPiece(QStringLiteral("Summary:\n")) +
           plainPiece(QStringLiteral("\tFile Size: %1 KB (%2 Bytes)\n")
                          .arg(kilobytesNumber(facts.size), groupedNumber(facts.size))) +
           plainPiece(QStringLiteral("\tCreation Time: %1\n").arg(created)) +
           headingPiece(QStringLiteral("PDF Description:\n"));
}

QString permissionLine(const QString& name, bool allowed, bool last) {
    return QStringLiteral("\t%1: %2%3").arg(name, allowed ? QStringLiteral("Allowed") : QStringLiteral("Not Allowed"),
                                            last ? QString() : QStringLiteral("\n"));
}

// Pieces 6 to 8: what the PDF says of itself.
QString documentPieces(const engine::DocumentSummary& document) {
    QString version = QString::asprintf("%.1f", document.headerVersion);
    QString pageSize = QString::asprintf("%.0f x %.0f", document.firstPageWidth * 4.0 / 3.0,
                                         document.firstPageHeight * 4.0 / 3.0);
    const engine::DocumentPermissions& allowed = document.permissions;
    return plainPiece(QStringLiteral("\tPDF Version: ") + version + versionLabel(version) + u'\n' +
                      QStringLiteral("\tPage Size: ") + pageSize + QStringLiteral(" Pixel\n") +
                      QStringLiteral("\tNumber of Pages: %1\n").arg(document.pageCount)) +
           headingPiece(QStringLiteral("PDF Security:\n")) +
           plainPiece(permissionLine(QStringLiteral("Printing"), allowed.print, false) +
                      permissionLine(QStringLiteral("Document Assembly"), allowed.change, false) +
                      permissionLine(QStringLiteral("Content Copying or Extraction"), allowed.copy, false) +
                      permissionLine(QStringLiteral("Commenting"), allowed.addNotes, true));
}

}  // namespace

QString notValidPdfMessage() { return QStringLiteral("Not a valid pdf file!"); }

PdfSummary summarizePdf(const QString& pdfPath, const job::ConvertOptions& options) {
    PdfSummary summary;
    QString pieces = fileFactsPieces(pdfPath);
    auto document = engine::readDocumentSummary(pathToLocalString(pdfPath));
    if (document.ok()) {
        summary.pdfReadable = true;
        summary.pageCount = document->pageCount;
        if (allPagesChosen(options)) summary.endPageToShow = document->pageCount;
        pieces += documentPieces(*document);
    }
    summary.html = wrapped(pieces);
    return summary;
}

QString summaryHtml(const QString& pdfPath, const job::ConvertOptions& options) {
    return summarizePdf(pdfPath, options).html;
}

PdfSummary showPdfSummary(QTextEdit& box, const QString& pdfPath, const job::ConvertOptions& options,
                          QWidget* messageParent) {
    PdfSummary summary = summarizePdf(pdfPath, options);
    box.setHtml(summary.html);
    if (!summary.pdfReadable)
        QMessageBox::warning(messageParent, QStringLiteral("Folivex"), notValidPdfMessage());
    return summary;
}

}  // namespace folivex::ui
