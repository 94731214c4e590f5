/*
 * Stacks the tree over the information pane and connects the two, so that selecting a row in one
 * describes it in the other.
 */
#include "ui/RightView.h"

#include "ui/InfoPane.h"
#include "ui/OptionTree.h"

#include <QVBoxLayout>

namespace folivex::ui {

RightView::RightView(job::ConvertOptions& options, QWidget* parent)
    : QWidget(parent), tree_(new OptionTree(options, this)), info_(new InfoPane(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the tree has a stretch factor, so it takes the spare height.
    layout->addWidget(tree_, 1);
    layout->addWidget(info_);
    connect(tree_, &OptionTree::rowSelected, info_, &InfoPane::showRow);
}

void RightView::readOptionsFromTree(job::ConvertOptions& options) const { tree_->readOptionsFromTree(options); }

}  // namespace folivex::ui
