/*
 * Holds the view's switches in fields: a setter called before ApplySwitches only records its
 * value, and ApplySwitches then hands all five to the view together.
 */
#include "controls/tree/zqTree.h"

void zqTree::setCheckBoxes(bool on)
{
    checkBoxes_ = on;
    if (switchesApplied_)
        tvwDir->setCheckBoxes(on);
}

void zqTree::setHotTracking(bool on)
{
    hotTracking_ = on;
    if (switchesApplied_)
        tvwDir->setHotTracking(on);
}

void zqTree::setFullRowSelect(bool on)
{
    fullRowSelect_ = on;
    if (switchesApplied_)
        tvwDir->setFullRowSelect(on);
}

void zqTree::setSingleSel(bool on)
{
    singleSel_ = on;
    if (switchesApplied_)
        tvwDir->setSingleExpand(on);
}

void zqTree::setExplorerStyle(bool on)
{
    explorerStyle_ = on;
    if (switchesApplied_)
        tvwDir->setExplorerTheme(on);
}

void zqTree::ApplySwitches()
{
    // From here on the setters also write straight to the view, so both the field and the view
    // must be set in each of them.
    switchesApplied_ = true;
    tvwDir->setCheckBoxes(checkBoxes_);
    tvwDir->setHotTracking(hotTracking_);
    tvwDir->setFullRowSelect(fullRowSelect_);
    tvwDir->setSingleExpand(singleSel_);
    tvwDir->setExplorerTheme(explorerStyle_);
}
