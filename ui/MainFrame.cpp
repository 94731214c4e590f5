#include "ui/MainFrame.h"

#include "platform/AppFolders.h"
#include "ui/AboutBox.h"
#include "ui/CaptionProgressBar.h"
#include "ui/FileListForm.h"
#include "ui/FileListView.h"
#include "ui/OptionTree.h"
#include "ui/LocalPath.h"
#include "ui/PdfSummary.h"
#include "ui/SummaryReader.h"
#include "ui/PlainTextMessage.h"
#include "ui/Pictures.h"
#include "ui/RightView.h"
#include "ui/SummaryBox.h"
#include "ui/TipDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QUrl>

namespace folivex::ui {

namespace {

constexpr const char* Title = "Transfolio - Folivex 2.1";
constexpr int MinimumWidth = 720, MinimumHeight = 565;
constexpr int LeftIdealWidth = 480;
// The file pane's buttons and progress bars with their captions.
constexpr int LeftControlsWidth = 300;

}  // namespace

MainFrame::MainFrame(job::ConvertOptions& options, QWidget* parent) : QMainWindow(parent), options_(options) {
    setWindowTitle(Title);
    setWindowIcon(applicationIcon());
    QPalette shade = palette();
    shade.setColor(QPalette::Window, BandColour);
    setPalette(shade);
    summaryReader_ = new SummaryReader(this);
    connect(summaryReader_, &SummaryReader::summaryRead, this,
            [this](const QString&, const PdfSummary& summary) { applySummary(summary); });
    createPanes();
    fitMinimumSize();
    createMenus();
    createPaneKeys();
    updateCommandStates();
    // A run starts with the values the tree shows, committed or not.
    job_ = std::make_unique<job::ConversionJob>(
        [this] {
            rightView_->readOptionsFromTree(options_);
            return options_;
        },
        *this);
}

MainFrame::~MainFrame() {
    // Serve the worker until every run has ended, then let it go.
    if (pendingRuns_ > 0) {
        stopConvert();
        endRunDialogs();
        while (pendingRuns_ > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    job_.reset();
}

void MainFrame::createPanes() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("splitter");
    splitter_->setChildrenCollapsible(false);
    splitter_->setStyleSheet("QSplitter::handle { background: rgb(207, 234, 254); }");
    form_ = new FileListForm(splitter_);
    rightView_ = new RightView(options_, splitter_);
    splitter_->addWidget(form_);
    splitter_->addWidget(rightView_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({LeftIdealWidth, 1000});
    setCentralWidget(splitter_);

    FileListView* list = form_->list();
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& pos) { showPopupMenu(list->viewport()->mapToGlobal(pos)); });
    connect(list, &FileListView::rowsChanged, this, &MainFrame::updateCommandStates);
    connect(form_, &FileListForm::commandRequested, this, &MainFrame::give);
    connect(list, &FileListView::addConfirmed, this, [this] { form_->setBothBars(0, "Waiting for converting."); });
    connect(list, &FileListView::currentFileChanged, this, &MainFrame::showSummary);
}

// The PDF is read on a worker; the box says so until its summary arrives.
void MainFrame::showSummary(const QString& pdfPath) {
    form_->summaryBox()->clear();
    if (pdfPath.isEmpty()) {
        summaryReader_->forget();
        return;
    }
    form_->summaryBox()->setPlainText(QStringLiteral("Reading %1 ...").arg(displayPath(pdfPath)));
    // The summary follows what the tree shows (its Page Range choice).
    job::ConvertOptions shown = options_;
    rightView_->readOptionsFromTree(shown);
    summaryReader_->read(pdfPath, shown);
}

void MainFrame::applySummary(const PdfSummary& summary) {
    applyPdfSummary(*form_->summaryBox(), summary, this);
    if (summary.endPageToShow) rightView_->tree()->showEndPage(*summary.endPageToShow);
}

void MainFrame::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setAutoFillBackground(true);
    bar->setPalette(palette());
    bar->installEventFilter(this);
    for (const CommandInfo& info : commandTable()) {
        auto* action = new QAction(info.menuText, this);
        if (!info.key.isEmpty() && info.keyScope == KeyScope::Window) action->setShortcut(info.key);
        action->installEventFilter(this);
        connect(action, &QAction::triggered, this, [this, command = info.command] { give(command); });
        actions_[info.command] = action;
    }
    for (const MenuLayout& layout : mainMenuLayout()) {
        QMenu* menu = bar->addMenu(layout.title);
        for (MenuItem item : layout.items) {
            if (item) menu->addAction(actions_.at(*item));
            else menu->addSeparator();
        }
    }
}

// Plain keys that a text field needs (Space, Delete) give their commands
// only while the focus is in the file pane.
void MainFrame::createPaneKeys() {
    for (const CommandInfo& info : commandTable()) {
        if (info.key.isEmpty() || info.keyScope != KeyScope::FilePane) continue;
        auto* key = new QShortcut(info.key, form_, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        key->installEventFilter(this);
        connect(key, &QShortcut::activated, this, [this, command = info.command] {
            if (commandEnabled(command, form_->list()->rowCount() > 0, converting_)) give(command);
        });
        paneKeys_.push_back(key);
    }
}

void MainFrame::updateCommandStates() {
    bool rows = form_->list()->rowCount() > 0;
    for (auto& [command, action] : actions_) action->setEnabled(commandEnabled(command, rows, converting_));
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    // While a run is in progress keys give no commands but Stop's; menus still do.
    if (event->type() == QEvent::Shortcut && converting_ && watched != actions_.at(Command::StopConvert)) return true;
    if (watched == menuBar() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!menuBar()->actionAt(mouse->position().toPoint())) {
            setWindowState(windowState() ^ Qt::WindowMaximized);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::showPopupMenu(const QPoint& globalPos) {
    bool rows = form_->list()->rowCount() > 0;
    if (!rows) return;
    QMenu menu(this);
    for (MenuItem entry : popupMenuLayout()) {
        if (!entry) {
            menu.addSeparator();
            continue;
        }
        const CommandInfo& info = commandInfo(*entry);
        QAction* item = menu.addAction(info.popupText);
        item->setEnabled(commandEnabled(info.command, rows, converting_));
        connect(item, &QAction::triggered, this, [this, command = info.command] { give(command); });
    }
    // The menu opens with its right edge at the pointer.
    menu.exec(globalPos - QPoint(menu.sizeHint().width(), 0));
}

void MainFrame::give(Command command) {
    emit commandGiven(command);
    FileListView* list = form_->list();
    switch (command) {
    case Command::OpenFile: list->openFileDialog(); break;
    case Command::OpenDirectory: list->openDirectory(); break;
    case Command::Exit: close(); break;
    case Command::OpenFileDirectory: list->openFileDirectory(); break;
    case Command::OpenWithAssociatedApp: list->openWithAssociatedApp(); break;
    case Command::RemoveSelected: list->removeSelected(); break;
    case Command::RemoveAll: list->removeAll(); break;
    case Command::SelectCurrentItem: list->toggleCurrent(); break;
    case Command::SelectAllItems: list->checkAll(); break;
    case Command::ClearAllSelected: list->clearAll(); break;
    case Command::InvertSelect: list->invertChecks(); break;
    case Command::StartConvert: startConvert(); break;
    case Command::StopConvert: stopConvert(); break;
    case Command::Manual: openManual(); break;
    case Command::ShowTipOfTheDay: TipDialog::showNow(this); break;
    case Command::About: showAbout(); break;
    }
    updateCommandStates();
}

void MainFrame::addPdfFiles(const QStringList& paths) {
    QStringList pdfs;
    for (const QString& path : paths) {
        QFileInfo file(path);
        if (file.suffix().compare("pdf", Qt::CaseInsensitive) == 0 && file.isFile()) pdfs << file.absoluteFilePath();
    }
    if (pdfs.isEmpty()) return;
    form_->list()->addFiles(pdfs);
    form_->setBothBars(0, "Waiting for converting.");
    updateCommandStates();
}

void MainFrame::activateFromOtherInstance(const QStringList& paths) {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    if (QWidget* popup = QApplication::activeModalWidget()) {
        popup->raise();
        popup->activateWindow();
    }
    addPdfFiles(paths);
}

// Each pane's minimum width is what it needs to cut nothing it shows (the
// option tree's labels and values, the file list's headings and dates), and
// the window's minimum holds both: never less than 720 x 565, never more
// than the screen holds (a large scale factor on a small screen). Where the
// screen is too narrow for both, the panes give way in proportion.
void MainFrame::fitMinimumSize() {
    const QRect area = screen()->availableGeometry();
    const int handle = splitter_->handleWidth();
    int left = qMax(LeftControlsWidth, form_->list()->minimumWidthNeeded());
    int right = rightView_->tree()->sizeHint().width();
    const int width = qMin(qMax(MinimumWidth, left + handle + right), area.width());
    if (left + handle + right > width) {
        const int room = qMax(0, width - handle);
        left = room * left / (left + right);
        right = room - left;
    }
    form_->setMinimumWidth(left);
    rightView_->setMinimumWidth(right);
    setMinimumSize(width, qMin(MinimumHeight, area.height()));
}

// Three quarters of the screen, or more where the file pane's ideal width
// and the whole option tree need it; never more than the screen.
void MainFrame::placeOnScreen() {
    fitMinimumSize();
    const QRect area = screen()->availableGeometry();
    const QSize panes(LeftIdealWidth + splitter_->handleWidth() + rightView_->tree()->sizeHint().width(),
                      menuBar()->sizeHint().height() + rightView_->sizeHint().height());
    const QSize size(qBound(minimumWidth(), qMax(area.width() * 3 / 4, panes.width()), area.width()),
                     qBound(minimumHeight(), qMax(area.height() * 3 / 4, panes.height()), area.height()));
    resize(size);
    splitter_->setSizes({LeftIdealWidth, size.width() - LeftIdealWidth});
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void MainFrame::openManual() {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromStdString(platform::programFolder()) + "manual/index.html"));
}

void MainFrame::showAbout() {
    AboutBox box(this);
    box.exec();
}

void MainFrame::closeEvent(QCloseEvent* event) {
    stopConvert();
    if (pendingRuns_ > 0) {
        // The window goes once the worker has ended; until then it serves it.
        closeWhenIdle_ = true;
        endRunDialogs();
        event->ignore();
        return;
    }
    saveSettings();
    event->accept();
}

// The options are written once, as the window closes; a failure is told
// once, and the program goes on (and ends) as it would.
void MainFrame::saveSettings() {
    if (!saveSettings_ || settingsSaved_) return;
    settingsSaved_ = true;
    platform::Status saved = saveSettings_();
    if (!saved)
        showPlainTextMessage(this, QMessageBox::Warning,
                             "The settings could not be saved; the changes made in this session will be lost.\n\n" +
                                 QString::fromStdString(saved.failure().message));
}

}  // namespace folivex::ui
