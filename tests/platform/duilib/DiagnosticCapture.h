// DiagnosticCapture: collects the lines the platform's diagnostics sink and Qt's warning channel receive while it
// lives, so tests check what the layers reported without reading standard error. One capture at a time; lines may
// arrive on any thread, and the capture keeps its own copy of them.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <initializer_list>
#include <mutex>

#include "qt/DiagnosticSink.h"

class DiagnosticCapture {
 public:
  DiagnosticCapture();
  ~DiagnosticCapture();
  DiagnosticCapture(const DiagnosticCapture&) = delete;
  DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

  QStringList Lines() const;
  // Lines that contain every one of the given fragments.
  QStringList Matching(std::initializer_list<QString> fragments) const;
  void Clear();

 private:
  static void QtHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
  void Add(const QString& line);

  mutable std::mutex m_mutex;
  QStringList m_lines;
  win32qt::DiagnosticHandler m_previousSink;
  QtMessageHandler m_previousQt;
};
