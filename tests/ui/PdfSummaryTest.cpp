// The summary box: its pieces and formats, read from real PDFs of the
// corpus (versions and their labels, page size at 96 dpi, permissions with
// the owner password not taken into account, files that cannot be read).
#include "FilesTestSupport.h"
#include "platform/ProcessState.h"
#include "support/ScratchFolder.h"
#include "ui/PdfSummary.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

using folivex::test::corpusFile;
using folivex::ui::summarizePdf;

namespace {

// Runs the PDF summary on real documents and checks the HTML it returns, once as plain text and
// once for its character formats. The expected text is put together from the file's own facts, a
// description given by the test data and a security block built by permissions(). Tests that need
// a corpus document skip when it is absent. One ProcessState is created before the first test and
// kept until the last has run, and a small text file made at the same point serves as an input
// that is not a PDF.
QString plainText(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Builds the security block, filling the four places in argument order. It ends without a line
// break because it is compared with the very end of the summary's text.
QString permissions(const char* print, const char* assembly, const char* copying, const char* commenting) {
    return QStringLiteral(
               "PDF Security:\n\tPrinting: %1\n\tDocument Assembly: %2\n\tContent Copying or Extraction: %3\n"
               "\tCommenting: %4")
        .arg(print, assembly, copying, commenting);
}

}  // namespace

class PdfSummaryTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before any data function, so small.pdf exists when the rows are built. Its 1,536 bytes
    // are one and a half KB, which shows how the KB figure is rounded.
    void initTestCase() {
        state_ = std::make_unique<folivex::platform::ProcessState>();
        folivex::test::writeFile(QString::fromStdString(scratch_.file("small.pdf")), 1536);
    }
    void cleanupTestCase() { state_.reset(); }
    void readsTheDocument_data();
    void readsTheDocument();
    void piecesCarryTheirFormats();
    void unreadableFilesStopAfterTheFileFacts_data();
    void unreadableFilesStopAfterTheFileFacts();
    void endPageFollowsPageCountOnlyForAllPages();

private:
    std::unique_ptr<folivex::platform::ProcessState> state_;
    // Lives as long as the test object, so small.pdf stays available to every test.
    folivex::test::ScratchFolder scratch_;
};

void PdfSummaryTest::readsTheDocument_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("security");
    QTest::newRow("1.6 owner password only")
        << "pr-138-example.pdf"
        << "\tPDF Version: 1.6 (Unknown Acrobat Version) \n\tPage Size: 1123 x 794 Pixel\n\tNumber of Pages: 2\n"
        << permissions("Allowed", "Not Allowed", "Not Allowed", "Not Allowed");
    // The page size is converted from points (72 to the inch) to pixels at 96 dpi and rounded: 595
    // * 96 / 72 = 793.3 gives 793, and 842 * 96 / 72 = 1122.7 gives 1123.
    QTest::newRow("595 x 842 owner password only")
        << "kampo.pdf"
        << "\tPDF Version: 1.4 (Acrobat 5.x) \n\tPage Size: 793 x 1123 Pixel\n\tNumber of Pages: 1\n"
        << permissions("Allowed", "Not Allowed", "Allowed", "Not Allowed");
    // Without encryption nothing is restricted, so all four permissions read "Allowed".
    QTest::newRow("1.2 unencrypted")
        << "naacl06-shinyama.pdf"
        << "\tPDF Version: 1.2 (Acrobat 3.x) \n\tPage Size: 793 x 1123 Pixel\n\tNumber of Pages: 8\n"
        << permissions("Allowed", "Allowed", "Allowed", "Allowed");
    QTest::newRow("crop box smaller than media box")
        << "i1040nr.pdf"
        << "\tPDF Version: 1.6 (Unknown Acrobat Version) \n\tPage Size: 816 x 1056 Pixel\n\tNumber of Pages: 50\n"
        << permissions("Allowed", "Allowed", "Allowed", "Allowed");
}

void PdfSummaryTest::readsTheDocument() {
    QFETCH(QString, file);
    QFETCH(QString, description);
    QFETCH(QString, security);
    QString path = corpusFile(file.toLatin1().constData());
    if (!QFile::exists(path)) QSKIP("corpus not present");
    auto summary = summarizePdf(path, {});
    QVERIFY(summary.pdfReadable);
    QString text = plainText(summary.html);
    qint64 bytes = QFile(path).size();
    // Only the start and the end of the text are compared, because the creation time between them
    // depends on the machine. The KB figure is an integer division, so it rounds down, and both
    // numbers use English digit grouping whatever the system locale is.
    QVERIFY2(text.startsWith(path + "\nSummary:\n\tFile Size: " + QLocale(QLocale::English).toString(bytes / 1024) +
                             " KB (" + QLocale(QLocale::English).toString(bytes) + " Bytes)\n\tCreation Time: "),
             qPrintable(text));
    QVERIFY2(text.endsWith("PDF Description:\n" + description + security), qPrintable(text));
}

void PdfSummaryTest::piecesCarryTheirFormats() {
    QString path = corpusFile("kampo.pdf");
    if (!QFile::exists(path)) QSKIP("corpus not present");
    QTextDocument document;
    document.setHtml(summarizePdf(path, {}).html);
    // Finds the first occurrence of the text. The cursor ends up behind the match, and
    // charFormat() describes the character before it, the last one matched.
    auto formatAt = [&](const QString& text) {
        QTextCursor cursor = document.find(text);
        return cursor.charFormat();
    };
    QTextCharFormat pathFormat = formatAt(QStringLiteral("kampo.pdf"));
    QCOMPARE(pathFormat.fontWeight(), int(QFont::Bold));
    QCOMPARE(pathFormat.foreground().color(), QColor(0, 0, 192));
    for (const char* heading : {"Summary:", "PDF Description:", "PDF Security:"}) {
        QTextCharFormat format = formatAt(QLatin1String(heading));
        QVERIFY(format.fontWeight() == QFont::Bold && format.fontUnderline());
        QCOMPARE(format.foreground().color(), QColor(Qt::black));
    }
    // An ordinary label must not take over the bold or underline of the heading before it.
    QTextCharFormat plain = formatAt(QStringLiteral("Number of Pages"));
    QVERIFY(plain.fontWeight() != QFont::Bold && !plain.fontUnderline());

    QTextEdit box;
    box.resize(420, 260);
    box.setHtml(summarizePdf(path, {}).html);
    folivex::test::saveShot(box, "summary");
}

// Four ways a document can fail to open: no password given, damaged or foreign content, no file at
// all, and plain text under a .pdf name.
void PdfSummaryTest::unreadableFilesStopAfterTheFileFacts_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("needs a user password") << corpusFile("rc4-40.pdf");
    QTest::newRow("not a PDF at all") << corpusFile("invalid.pdf");
    QTest::newRow("vanished since listed") << QStringLiteral("/nonexistent/folivex/gone.pdf");
    QTest::newRow("1,536 bytes of text") << QString::fromStdString(scratch_.file("small.pdf"));
}

void PdfSummaryTest::unreadableFilesStopAfterTheFileFacts() {
    QFETCH(QString, path);
    // The missing path is itself a test case, so it must not be skipped like an absent corpus
    // file.
    if (!path.startsWith("/nonexistent") && !QFile::exists(path)) QSKIP("corpus not present");
    QTextEdit box;
    // Has to exist before the call below: the message box blocks in its own event loop, and the
    // answerer's timer presses Ok from inside it.
    folivex::test::MessageBoxAnswerer answerer;
    auto summary = folivex::ui::showPdfSummary(box, path, {}, nullptr);
    QVERIFY(!summary.pdfReadable);
    QVERIFY(!summary.endPageToShow);
    // Comparing the whole list also checks that exactly one message appeared.
    QCOMPARE(answerer.texts, QStringList({"Not a valid pdf file!"}));
    QString text = box.toPlainText();
    // The heading is still written, but no description or security lines may follow it. The final
    // line break may or may not be part of the text.
    QVERIFY2(text.endsWith("\nPDF Description:\n") || text.endsWith("\nPDF Description:"), qPrintable(text));
    // A file that is gone counts as 0 bytes instead of dropping the size line; for small.pdf
    // below, 1536 / 1024 rounds down to 1 KB.
    if (path.startsWith("/nonexistent")) QVERIFY(text.contains("\tFile Size: 0 KB (0 Bytes)\n"));
    if (path.endsWith("small.pdf")) QVERIFY(text.contains("\tFile Size: 1 KB (1,536 Bytes)\n"));
}

// With all pages selected the summary offers the document's page count, 8, for the end page row
// and ignores the stored 3. With selected pages it offers nothing, so the user's own end page is
// not overwritten.
void PdfSummaryTest::endPageFollowsPageCountOnlyForAllPages() {
    QString path = corpusFile("naacl06-shinyama.pdf");
    if (!QFile::exists(path)) QSKIP("corpus not present");
    folivex::job::ConvertOptions options;
    options.endPage = 3;
    QCOMPARE(summarizePdf(path, options).endPageToShow, std::optional<int>(8));
    options.pageRange = folivex::job::PageSelection::SelectedPages;  // the End Page row keeps its value
    QVERIFY(!summarizePdf(path, options).endPageToShow);
}

QTEST_MAIN(PdfSummaryTest)
#include "PdfSummaryTest.moc"
