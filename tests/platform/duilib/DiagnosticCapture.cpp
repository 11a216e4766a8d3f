/*
 * Takes the place of the platform's diagnostic handler and Qt's message handler, gathering what
 * both receive in one mutex-guarded list. Qt's handler is a plain function without an object, so
 * it reaches the live capture through a global pointer. Destruction puts both earlier handlers
 * back.
 */
#include "DiagnosticCapture.h"

#include <atomic>

namespace {

std::atomic<DiagnosticCapture*> g_current{nullptr};

}  // namespace

DiagnosticCapture::DiagnosticCapture() {
  // Set before the handlers go in, so the first Qt message already finds its target.
  g_current = this;
  m_previousSink =
      win32qt::SetDiagnosticHandler([this](const std::string& line) { Add(QString::fromStdString(line)); });
  m_previousQt = qInstallMessageHandler(&DiagnosticCapture::QtHandler);
}

DiagnosticCapture::~DiagnosticCapture() {
  qInstallMessageHandler(m_previousQt);
  win32qt::SetDiagnosticHandler(m_previousSink);
  g_current = nullptr;
}

QStringList DiagnosticCapture::Lines() const {
  const std::lock_guard<std::mutex> lock(m_mutex);
  return m_lines;
}

QStringList DiagnosticCapture::Matching(std::initializer_list<QString> fragments) const {
  QStringList found;
  // Lines() returns a copy, so the mutex is free during the search.
  for (const QString& line : Lines()) {
    bool all = true;
    for (const QString& fragment : fragments) all = all && line.contains(fragment);
    if (all) found << line;
  }
  return found;
}

void DiagnosticCapture::Clear() {
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.clear();
}

void DiagnosticCapture::QtHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  DiagnosticCapture* capture = g_current;
  if (capture && (type == QtWarningMsg || type == QtCriticalMsg)) capture->Add(message);
}

void DiagnosticCapture::Add(const QString& line) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_lines << line;
}
