// The tip of the day: one tip at a time from "tips.txt" in the program
// folder, under a light bulb and "Did you know...", with Next Tip, a
// "Show Tips on StartUp" box (stored only when the dialog is left with
// Close) and the place in the file kept in "Settings.ini".
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace folivex::ui {

class TipFile;

class TipDialog : public QDialog {
    Q_OBJECT
public:
    // `tips` must outlive the dialog; the dialog shows its current tip.
    TipDialog(TipFile& tips, QWidget* parent = nullptr);

    // The start-up rule: a tip is taken (and the place moves on by one) on
    // every start; the dialog shows only when "TipOfDay" is not 0.
    static void showAtStartup(QWidget* parent);
    // The Help command: always shows the dialog.
    static void showNow(QWidget* parent);

    // The files the two above use: "tips.txt" in the program folder,
    // "Settings.ini" in the settings folder.
    static std::string tipsFilePath();
    static std::string settingsFilePath();

public slots:
    void accept() override;  // Close: stores the check box, then closes

private:
    enum class When { Startup, Now };
    static void run(QWidget* parent, When when);

    void buildControls();
    void placeControls();
    void showNextTip();
    QRect dialogUnits(int x, int y, int width, int height) const;

    TipFile& tips_;
    bool storedOk_ = true;  // the show-at-start-up state was written (or not yet asked to be)
    QWidget* tipArea_ = nullptr;
    QLabel* tipText_ = nullptr;
    QCheckBox* showBox_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace folivex::ui
