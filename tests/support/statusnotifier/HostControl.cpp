/*
 * Passes each call straight to the borrowed MenuReader, whose report lines are the only answer a
 * test gets.
 */
#include "HostControl.h"

#include "MenuReader.h"

void HostControl::ShowMenu(const QString& service, const QString& itemPath) { reader_.Show(service, itemPath); }

void HostControl::ClickMenuItem(const QString& service, const QString& itemPath, const QString& label) {
  reader_.Click(service, itemPath, label);
}

void HostControl::CloseMenu(const QString& service, const QString& itemPath) { reader_.Close(service, itemPath); }
