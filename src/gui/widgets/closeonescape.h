#pragma once

class QWidget;

// Escape closes this window, as it does a dialog.
void CloseOnEscape(QWidget *window);
