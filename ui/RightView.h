// The option pane: the option tree above its information pane.
#pragma once

#include "job/ConvertOptions.h"

#include <QWidget>

namespace folivex::ui {

class InfoPane;
class OptionTree;

class RightView : public QWidget {
    Q_OBJECT
public:
    RightView(job::ConvertOptions& options, QWidget* parent = nullptr);

    OptionTree* tree() const { return tree_; }
    InfoPane* infoPane() const { return info_; }

    // Brings `options` up to what the tree shows.
    void readOptionsFromTree(job::ConvertOptions& options) const;

private:
    OptionTree* tree_;
    InfoPane* info_;
};

}  // namespace folivex::ui
