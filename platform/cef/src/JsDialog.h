// The dialog a page's alert, confirm or prompt puts up: a window of the program's own look,
// owned by and centred on the window of the page that asked; window thread only. Its owner
// window owns it (Qt parent), so it goes with that window; it deletes itself once answered.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLineEdit;
class QCheckBox;

namespace cefqt {

class JsDialog : public QWidget {
 public:
  enum class Kind { kAlert, kConfirm, kPrompt };

  struct Request {
    Kind kind = Kind::kAlert;
    QString title;
    QUrl origin;
    QString text;
    QString defaultInput;
    // Offer the player to stop the page's dialogs until it is loaded again.
    bool offerStop = false;
  };

  struct Answer {
    bool accepted = false;
    QString input;
    bool stopDialogs = false;
  };

  // Called exactly once: with the player's choice, or with a refusal when the owner window goes
  // before the player has chosen.
  using Done = std::function<void(const Answer&)>;

  // Shows the dialog over `owner` and gives it the keyboard; over a hidden owner, once it shows.
  static JsDialog* Open(QWidget* owner, const Request& request, Done done);

  // Who is speaking, as the dialog names it: the origin's host alone, never its path or query.
  static QString SourceLine(const QUrl& origin);
  // The page's text as the dialog shows it: cut short when a page would make the dialog taller
  // than any screen.
  static QString ShownText(const QString& text);
  // The dialog's style sheet, in the skin's colours.
  static QString StyleSheet();

  ~JsDialog() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  JsDialog(QWidget* owner, const Request& request, Done done);
  void Build(const Request& request);
  void ShowOverOwner();
  void CentreOnOwner();
  void Finish(bool accepted);

  Done done_;
  Kind kind_;
  QLineEdit* input_ = nullptr;
  QCheckBox* stop_ = nullptr;
  // Out of sight with its owner (the boss key, the login page while the game is played), and shown
  // again with it.
  bool hiddenWithOwner_ = false;
};

}  // namespace cefqt
