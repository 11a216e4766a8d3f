#include "PopupMenu.h"

#include "ModalLoop.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

namespace win32 {
namespace {

// Without TPM_RIGHTBUTTON only the left button chooses, as on Windows.
class LeftButtonOnly : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress) return false;
    return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
  }
};

}  // namespace

PopupMenu::PopupMenu(const MenuItems& items, UINT flags) : menu_(std::make_unique<QMenu>()), flags_(flags) {
  for (const MenuItem& item : items) Add(item);
  if (!(flags & TPM_RIGHTBUTTON)) menu_->installEventFilter(new LeftButtonOnly(menu_.get()));
  QObject::connect(menu_.get(), &QMenu::triggered, [this](QAction* action) {
    chosen_ = action->data().value<UINT_PTR>();
    ModalLoop::Wake();
  });
  QObject::connect(menu_.get(), &QMenu::aboutToHide, [this] {
    closed_ = true;
    ModalLoop::Wake();
  });
}

PopupMenu::~PopupMenu() = default;

// Windows shows a check mark beside a checked item and nothing beside an unchecked one.
void PopupMenu::Add(const MenuItem& item) {
  if (item.IsSeparator()) {
    menu_->addSeparator();
    return;
  }
  QAction* action = menu_->addAction(QString::fromWCharArray(item.text.c_str()));
  action->setData(QVariant::fromValue(item.id));
  action->setCheckable(item.IsChecked());
  action->setChecked(item.IsChecked());
  action->setEnabled(item.IsEnabled());
}

QPoint PopupMenu::Placed(int x, int y, const QSize& size) const {
  const int left = (flags_ & TPM_RIGHTALIGN) ? x - size.width() : (flags_ & TPM_CENTERALIGN) ? x - size.width() / 2 : x;
  const int top = (flags_ & TPM_BOTTOMALIGN)    ? y - size.height()
                  : (flags_ & TPM_VCENTERALIGN) ? y - size.height() / 2
                                                : y;
  return QPoint(left, top);
}

// The triggered action arrives after the menu has hidden itself, in the same turn of Qt's events, so
// the loop ends with the choice known.
UINT_PTR PopupMenu::Run(int x, int y, HWND owner) {
  menu_->popup(Placed(x, y, menu_->sizeHint()));
  ModalLoop::Run([&] { return closed_ || !IsWindow(owner); });
  if (!closed_) menu_->hide();
  return chosen_;
}

}  // namespace win32
