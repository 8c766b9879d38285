/*
 * Checks and adjusts Qt forms. need() measures what a widget's caption takes in its font and style
 * and compares it with the widget's size. captionsThatDoNotFit() runs need() over every widget
 * under a root to report captions that do not fit, and fitCaptions() shrinks those widgets' fonts
 * toward a smallest size. controlsCoveredBySiblings() compares the children of the root and of
 * each visible non-composite widget, finding overlaps and controls that reach past their parent.
 * showHiddenControls() shows hidden widgets down the tree so they can be checked too, and the
 * describe() overloads write one line per finding.
 */
#include "Layout.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace kx::forms {

namespace {

// Width and height the text needs in the font, line by line (a "&" marks a shortcut).
QSize textSize(const QFont& font, QString text, bool mnemonic) {
  // A doubled "&&" is a literal ampersand. It is parked as \x01 while the single "&" shortcut
  // marks are removed, so "Save && &Quit" is measured as "Save & Quit".
  if (mnemonic) text.replace("&&", "\x01").remove('&').replace("\x01", "&");
  const QFontMetrics fm(font);
  int w = 0;
  const QStringList lines = text.split('\n');
  for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
  // The height is one font height plus one line spacing for each further line; three lines take
  // height + 2 * lineSpacing.
  return {w, fm.height() + (static_cast<int>(lines.size()) - 1) * fm.lineSpacing()};
}

struct Need {
  // checked stays false when there is no caption to measure; needed and available then carry no
  // meaning.
  bool checked = false;
  QString text;
  QSize needed, available;
};

Need need(const QWidget* w) {
  Need n;
  const QStyle* style = w->style();
  // Check boxes and radio buttons are tested before their base QAbstractButton, because they add
  // an indicator and its spacing instead of a frame.
  if (auto* b = qobject_cast<const QCheckBox*>(w)) {
    n.text = b->text();
    const QSize t = textSize(b->font(), n.text, true);
    n.needed = {t.width() + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w),
                t.height()};
  } else if (auto* r = qobject_cast<const QRadioButton*>(w)) {
    n.text = r->text();
    const QSize t = textSize(r->font(), n.text, true);
    n.needed = {t.width() + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w),
                t.height()};
  } else if (auto* p = qobject_cast<const QAbstractButton*>(w)) {
    n.text = p->text();
    const QSize t = textSize(p->font(), n.text, true);
    int extra = 4;  // the frame
    // An icon adds its width and a gap of 4.
    if (!p->icon().isNull()) extra += p->iconSize().width() + 4;
    n.needed = {t.width() + extra, t.height()};
  } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    n.text = g->title();
    const QSize t = textSize(g->font(), n.text, true);
    n.needed = {t.width() + 8, t.height()};
    // Only the title's width is compared with the box. The available height is the title's own
    // height, so a title never fails by height.
    n.available = {w->width(), t.height()};
    n.checked = !n.text.isEmpty();
    return n;
  } else if (auto* l = qobject_cast<const QLabel*>(w)) {
    // Labels that wrap or hold rich text are left unchecked, since plain line metrics do not give
    // their size.
    if (l->wordWrap() || l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
      return n;
    }
    n.text = l->text();
    // Margin and frame lie on both sides, hence the factor two; they count for both width and
    // height.
    const int rand = 2 * (l->margin() + l->frameWidth());
    const QSize t = textSize(l->font(), n.text, false);
    n.needed = {t.width() + rand, t.height() + rand};
  } else {
    return n;
  }
  n.available = w->size();
  n.checked = !n.text.isEmpty();
  return n;
}

bool fits(const Need& n) {
  return n.needed.width() <= n.available.width() && n.needed.height() <= n.available.height();
}

template <class F>
void forEachControl(const QWidget* root, F f) {
  f(root);
  // findChildren returns all descendants, not just direct children, so nested controls are
  // measured too.
  for (const QWidget* w : root->findChildren<const QWidget*>()) f(w);
}

}  // namespace

std::vector<CaptionMisfit> captionsThatDoNotFit(const QWidget* root) {
  std::vector<CaptionMisfit> misfits;
  forEachControl(root, [&](const QWidget* w) {
    // A hidden control has no layout size yet; it is checked where it shows.
    if (w != root && !w->isVisibleTo(root)) return;
    const Need n = need(w);
    if (!n.checked || fits(n)) return;
    // An unnamed widget is reported by its class name.
    misfits.push_back({w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName(), n.text,
                       n.needed.width(), n.available.width(), n.needed.height(), n.available.height()});
  });
  return misfits;
}

QString describe(const std::vector<CaptionMisfit>& misfits) {
  QString s;
  for (const CaptionMisfit& m : misfits) {
    s += QString("%1 \"%2\": needs %3 x %4, has %5 x %6\n")
             .arg(m.object, m.text)
             .arg(m.neededWidth)
             .arg(m.neededHeight)
             .arg(m.width)
             .arg(m.height);
  }
  return s;
}

namespace {

// A widget whose children are its own inner parts, not controls of the form.
bool isComposite(const QWidget* w) {
  // Buttons count as composite, so nothing inside a button is checked as a control of the form.
  return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabWidget*>(w) ||
         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// Something the user reads or works: not a background picture, a plain frame or a container.
bool isControl(const QWidget* w) {
  // Names starting with "qt_" mark Qt's own inner widgets.
  if (w->objectName().startsWith("qt_")) return false;
  if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return !g->title().isEmpty();
  const QString cls = w->metaObject()->className();
  // Plain QWidget, QFrame and QStackedWidget are containers; any other class counts as a control.
  return cls != "QWidget" && cls != "QFrame" && cls != "QStackedWidget";
}

QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

}  // namespace

std::vector<CoveredControl> controlsCoveredBySiblings(const QWidget* root) {
  std::vector<CoveredControl> covered;
  std::vector<const QWidget*> parents{root};
  for (const QWidget* w : root->findChildren<const QWidget*>()) {
    // The root is always taken, even when hidden. Every visible non-composite descendant also
    // becomes a parent whose children are compared.
    if (w->isVisibleTo(root) && !isComposite(w)) parents.push_back(w);
  }
  for (const QWidget* parent : parents) {
    if (isComposite(parent)) continue;
    std::vector<const QWidget*> children;
    const QObjectList kids = parent->children();  // walked as a copy, like every child list here
    for (const QObject* o : kids) {
      auto* w = qobject_cast<const QWidget*>(o);
      // Windows are skipped because they do not lie within the parent's area.
      if (w && !w->isWindow() && w->isVisibleTo(root) && !w->objectName().startsWith("qt_")) children.push_back(w);
    }
    for (size_t i = 0; i < children.size(); ++i) {
      // Only the earlier sibling has to be a control; the later one covering it may be any widget,
      // such as a frame.
      if (!isControl(children[i])) continue;
      // A control reaching past its parent's edge is cut off there.
      if (!parent->rect().contains(children[i]->geometry())) {
        // Both rectangles are in the parent's coordinates. In a 200 x 100 parent, a child at
        // 150,10 that is 80 x 20 reaches 30 pixels past the right edge.
        covered.push_back({nameOf(children[i]), "the edge of " + nameOf(parent), children[i]->geometry()});
      }
      for (size_t j = i + 1; j < children.size(); ++j) {
        // Each pair is compared once, with i before j in children() order. For example, 0,0 100 x
        // 20 and 90,0 50 x 20 overlap at 90,0 10 x 20.
        const QRect overlap = children[i]->geometry() & children[j]->geometry();
        if (!overlap.isEmpty()) covered.push_back({nameOf(children[i]), nameOf(children[j]), overlap});
      }
    }
  }
  return covered;
}

QString describe(const std::vector<CoveredControl>& covered) {
  QString s;
  for (const CoveredControl& c : covered) {
    s += QString("%1 is covered by %2 at %3,%4 %5 x %6\n")
             .arg(c.below, c.above)
             .arg(c.overlap.x())
             .arg(c.overlap.y())
             .arg(c.overlap.width())
             .arg(c.overlap.height());
  }
  return s;
}

void showHiddenControls(QWidget* root, const QStringList& never) {
  // Showing a control can add or remove children (of the control and of its parent), so the walk
  // goes over a copy and passes over the widgets that went meanwhile.
  std::vector<QPointer<QWidget>> children;
  for (QObject* o : root->children()) {
    if (auto* w = qobject_cast<QWidget*>(o)) children.emplace_back(w);
  }
  for (const QPointer<QWidget>& w : children) {
    // Windows, Qt's inner widgets and names listed in never are passed over together with
    // everything under them.
    if (!w || w->isWindow() || w->objectName().startsWith("qt_") || never.contains(w->objectName())) continue;
    // isHidden is true only for a widget hidden itself, not for one hidden through its parent, so
    // each widget is shown separately.
    if (w->isHidden()) w->show();
    // w is tested again because show() can remove it. Composite widgets keep their inner parts as
    // they are.
    if (w && !isComposite(w)) showHiddenControls(w, never);
  }
}

void fitCaptions(QWidget* root, int smallestPixels) {
  // A new font can rebuild a control's parts; controls that went meanwhile are passed over.
  std::vector<QPointer<QWidget>> controls{root};
  for (QWidget* w : root->findChildren<QWidget*>()) controls.emplace_back(w);
  for (const QPointer<QWidget>& w : controls) {
    if (!w) continue;
    Need n = need(w);
    if (!n.checked || fits(n)) continue;
    QFont f = w->font();
    // A font set in points has no pixel size (pixelSize() gives -1), so the size actually used is
    // taken from QFontInfo.
    int pixels = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    // The font shrinks one pixel at a time and the caption is measured again after each step. For
    // example, 13 pixels with smallest 9 tries 12, 11, 10 and 9, then stops at 9 even if the
    // caption still does not fit.
    while (pixels > smallestPixels && !fits(n)) {
      f.setPixelSize(--pixels);
      w->setFont(f);
      n = need(w);
    }
  }
}

}  // namespace kx::forms
