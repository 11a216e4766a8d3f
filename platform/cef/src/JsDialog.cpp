// The dialog of a page's alert, confirm or prompt; window thread only.
#include "JsDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "qt/QtBridge.h"
#include "skin/Palette.h"

namespace cefqt {

namespace {

QColor ToQColor(skin::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

constexpr int kWidth = 420;
constexpr int kTitleBarHeight = 32;
// A page's text beyond this many characters would only push the buttons off the screen.
constexpr int kMaxShownCharacters = 1000;
constexpr int kMaxShownLines = 20;

// Gold on dark glass with a darker gold rim, in the skin's colours as skin::Paint names them.
const char kStyle[] = R"(
QLabel { color: $parchment; font-size: 13px; }
QLabel#title { color: $gold; font-size: 14px; font-weight: bold; }
QLabel#source { color: $gold; font-size: 12px; }
QLineEdit { color: $white; background: $dark-glass; border: 1px solid $dark-gold; border-radius: 3px;
            padding: 3px 5px; font-size: 13px; selection-background-color: $dark-gold; }
QLineEdit:focus { border-color: $gold; }
QCheckBox { color: $mist; font-size: 12px; }
QPushButton { color: $parchment; background: $white/6; border: 1px solid $gold/33;
              border-radius: 5px; min-width: 84px; min-height: 24px; font-size: 12px; }
QPushButton:hover, QPushButton:focus { color: $white; background: $gold/25; border-color: $gold; }
QPushButton:pressed { background: $dark-gold/56; }
QPushButton#close { min-width: 24px; max-width: 24px; min-height: 22px; border: none; background: transparent;
                    font-size: 16px; }
QPushButton#close:hover { background: $gold/25; }
)";

}  // namespace

JsDialog* JsDialog::Open(QWidget* owner, const Request& request, Done done) {
  auto* dialog = new JsDialog(owner, request, std::move(done));
  // The native window exists before the first show, so the taskbar state is there at the map.
  dialog->winId();
  // A page of a window out of sight (the login page while the game is played) asks once the
  // player sees that window again.
  if (owner && !owner->isVisible()) {
    dialog->hiddenWithOwner_ = true;
    return dialog;
  }
  dialog->ShowOverOwner();
  return dialog;
}

void JsDialog::ShowOverOwner() {
  CentreOnOwner();
  show();
  activateWindow();
  raise();
}

QString JsDialog::SourceLine(const QUrl& origin) {
  const QString host = origin.host();
  return host.isEmpty() ? QStringLiteral("This page says") : host + QStringLiteral(" says");
}

QString JsDialog::StyleSheet() { return QString::fromStdString(skin::Paint(kStyle)); }

QString JsDialog::ShownText(const QString& text) {
  QStringList lines = text.left(kMaxShownCharacters).split(QLatin1Char('\n'));
  const bool cut = text.size() > kMaxShownCharacters || lines.size() > kMaxShownLines;
  if (lines.size() > kMaxShownLines) lines = lines.mid(0, kMaxShownLines);
  QString shown = lines.join(QLatin1Char('\n'));
  if (cut) shown += QStringLiteral("\u2026");
  return shown;
}

JsDialog::JsDialog(QWidget* owner, const Request& request, Done done)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint), done_(std::move(done)), kind_(request.kind) {
  setWindowTitle(request.title);
  setAttribute(Qt::WA_DeleteOnClose);
  setStyleSheet(StyleSheet());
  setFixedWidth(kWidth);
  Build(request);
  adjustSize();
  if (owner) owner->installEventFilter(this);
}

// The owner went first, or the program is ending: the page is told no.
JsDialog::~JsDialog() {
  if (done_) done_(Answer{});
}

void JsDialog::Build(const Request& request) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(1, 0, 1, 1);
  outer->setSpacing(0);

  auto* titleBar = new QHBoxLayout;
  titleBar->setContentsMargins(12, 0, 6, 0);
  auto* title = new QLabel(request.title);
  title->setObjectName(QStringLiteral("title"));
  title->setFixedHeight(kTitleBarHeight);
  auto* close = new QPushButton(QStringLiteral("\u00D7"));
  close->setObjectName(QStringLiteral("close"));
  close->setFocusPolicy(Qt::NoFocus);
  close->setToolTip(QStringLiteral("Close"));
  connect(close, &QPushButton::clicked, this, [this] { Finish(false); });
  titleBar->addWidget(title);
  titleBar->addStretch();
  titleBar->addWidget(close);
  outer->addLayout(titleBar);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(18, 14, 18, 14);
  body->setSpacing(10);
  auto* source = new QLabel(SourceLine(request.origin));
  source->setObjectName(QStringLiteral("source"));
  source->setTextFormat(Qt::PlainText);
  body->addWidget(source);
  // A page's text is shown as text, never as markup.
  auto* text = new QLabel(ShownText(request.text));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setObjectName(QStringLiteral("text"));
  body->addWidget(text);
  if (request.kind == Kind::kPrompt) {
    input_ = new QLineEdit(request.defaultInput);
    input_->selectAll();
    body->addWidget(input_);
  }
  if (request.offerStop) {
    stop_ = new QCheckBox(QStringLiteral("Stop this page from showing more dialogs"));
    body->addWidget(stop_);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { Finish(true); });
  buttons->addWidget(ok);
  if (request.kind != Kind::kAlert) {
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(false); });
    buttons->addWidget(cancel);
  }
  body->addLayout(buttons);
  outer->addLayout(body);
  if (input_) {
    input_->setFocus();
  } else {
    ok->setFocus();
  }
}

void JsDialog::CentreOnOwner() {
  const QWidget* owner = parentWidget();
  if (!owner) return;
  const QRect frame = owner->frameGeometry();
  move(frame.center() - QPoint(width() / 2, height() / 2));
}

// An alert has nothing to refuse: however it is closed, the page goes on as after OK.
void JsDialog::Finish(bool accepted) {
  if (!done_) return;
  Answer answer;
  answer.accepted = accepted || kind_ == Kind::kAlert;
  if (input_ && answer.accepted) answer.input = input_->text();
  answer.stopDialogs = stop_ && stop_->isChecked();
  const Done done = std::move(done_);
  done_ = nullptr;
  done(answer);
  close();
}

// Like an owned window on Windows, the dialog has no taskbar button of its own.
void JsDialog::showEvent(QShowEvent* event) {
  win32qt::KeepOffTaskbar(this);
  QWidget::showEvent(event);
}

void JsDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient titleFill(0, 0, 0, kTitleBarHeight);
  titleFill.setColorAt(0, ToQColor(skin::kTitleTop));
  titleFill.setColorAt(1, ToQColor(skin::kDarkGlass));
  painter.fillRect(QRect(0, 0, width(), kTitleBarHeight), titleFill);
  painter.fillRect(QRect(0, kTitleBarHeight, width(), height() - kTitleBarHeight), ToQColor(skin::kNight));
  painter.setPen(ToQColor(skin::kDarkGold));
  painter.drawLine(0, kTitleBarHeight - 1, width(), kTitleBarHeight - 1);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(ToQColor(skin::kGold));
  painter.drawLine(12, kTitleBarHeight - 1, 40, kTitleBarHeight - 1);
}

void JsDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return Finish(false);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return Finish(true);
  QWidget::keyPressEvent(event);
}

// The title bar moves the dialog, as it moves the program's other windows.
void JsDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || event->position().y() >= kTitleBarHeight) {
    QWidget::mousePressEvent(event);
    return;
  }
  if (windowHandle()) windowHandle()->startSystemMove();
}

// The boss key hides the game window: the dialog goes out of sight with it and comes back with it.
// Activating the window activates the dialog, as a dialog modal to its window does.
bool JsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parentWidget()) return false;
  if (event->type() == QEvent::Hide && isVisible()) {
    hiddenWithOwner_ = true;
    hide();
  } else if (event->type() == QEvent::Show && hiddenWithOwner_) {
    hiddenWithOwner_ = false;
    ShowOverOwner();
  } else if (event->type() == QEvent::WindowActivate && isVisible()) {
    // The page waits for the player's answer: its window passes the keyboard on to the dialog,
    // once the activation has settled.
    QMetaObject::invokeMethod(
        this,
        [this] {
          activateWindow();
          raise();
        },
        Qt::QueuedConnection);
  }
  return false;
}

}  // namespace cefqt
