#pragma once
// Captions that fit their controls: a check for tests and a repair for forms whose controls have
// fixed sizes, so that no language's text is cut.
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace kx::forms {

struct CaptionMisfit {
  QString object;  // object name, else class name
  QString text;
  int neededWidth = 0, width = 0;
  int neededHeight = 0, height = 0;
};

// Every button, check box, radio button, group box title and plain-text label below `root` (and
// `root`'s own) whose caption needs more room than the control has, in its current font. Controls
// hidden within `root` are left out.
std::vector<CaptionMisfit> captionsThatDoNotFit(const QWidget* root);
// One line per misfit, for a test's failure message.
QString describe(const std::vector<CaptionMisfit>& misfits);

// A control with a later sibling lying over it (later siblings are drawn on top), or reaching past
// its parent's edge.
struct CoveredControl {
  QString below, above;  // object names, else class names ("the edge of" the parent)
  QRect overlap;         // in the parent's coordinates
};
// Every visible control below `root` that a later visible sibling overlaps or its parent cuts.
// Pictures without text, frames without a title and plain containers are backgrounds, not
// controls; the inner parts of Qt's composite widgets (spin boxes, lists, tab widgets) are not
// looked at.
std::vector<CoveredControl> controlsCoveredBySiblings(const QWidget* root);
QString describe(const std::vector<CoveredControl>& covered);

// Shows every hidden control below `root` (the inner parts of composite widgets aside) except
// those named in `never`: for layout checks of controls a program shows only at times.
void showHiddenControls(QWidget* root, const QStringList& never = {});

// Shrinks the font of each caption below `root` that does not fit, one pixel at a time down to
// `smallestPixels`; a caption that still does not fit keeps the smallest size.
void fitCaptions(QWidget* root, int smallestPixels = 8);

}  // namespace kx::forms
