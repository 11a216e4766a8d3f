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

namespace cefqt {

namespace {

// The skin's colours: gold on dark glass, a darker gold rim.
const QColor kGold(0xE2, 0xB8, 0x66);
const QColor kGoldDark(0x8A, 0x6A, 0x2E);
const QColor kInk(0x0B, 0x12, 0x1B);
const QColor kTitleTop(0x1A, 0x28, 0x36);
const QColor kBody(0x10, 0x1A, 0x26);

constexpr int kWidth = 420;
constexpr int kTitleBarHeight = 32;
// A page's text beyond this many characters would only push the buttons off the screen.
constexpr int kMaxShownCharacters = 1000;
constexpr int kMaxShownLines = 20;

const char kStyle[] = R"(
QLabel { color: #D8C9A3; font-size: 13px; }
QLabel#title { color: #E2B866; font-size: 14px; font-weight: bold; }
QLabel#source { color: #E2B866; font-size: 12px; }
QLineEdit { color: #FFFFFF; background: #0B121B; border: 1px solid #8A6A2E; border-radius: 3px;
            padding: 3px 5px; font-size: 13px; selection-background-color: #8A6A2E; }
QLineEdit:focus { border-color: #E2B866; }
QCheckBox { color: #B9C7D0; font-size: 12px; }
QPushButton { color: #D8C9A3; background: rgba(255,255,255,16); border: 1px solid rgba(226,184,102,85);
              border-radius: 5px; min-width: 84px; min-height: 24px; font-size: 12px; }
QPushButton:hover, QPushButton:focus { color: #FFFFFF; background: rgba(226,184,102,64); border-color: #E2B866; }
QPushButton:pressed { background: rgba(138,106,46,144); }
QPushButton#close { min-width: 24px; max-width: 24px; min-height: 22px; border: none; background: transparent;
                    font-size: 16px; }
QPushButton#close:hover { background: rgba(226,184,102,64); }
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
  setStyleSheet(QString::fromLatin1(kStyle));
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
  titleFill.setColorAt(0, kTitleTop);
  titleFill.setColorAt(1, kInk);
  painter.fillRect(QRect(0, 0, width(), kTitleBarHeight), titleFill);
  painter.fillRect(QRect(0, kTitleBarHeight, width(), height() - kTitleBarHeight), kBody);
  painter.setPen(kGoldDark);
  painter.drawLine(0, kTitleBarHeight - 1, width(), kTitleBarHeight - 1);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(kGold);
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
