#pragma once
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace dbf {
class Table;
}

namespace windows {

// What the two `SalvaElenco` windows look like alike: name, caption
// "Salva/Stampa elenco", modal and on top, centred on the parent, no
// maximise or minimise box, and the help topic. Enter in a box only ends
// its entry (applying a filter): no button of the window is a default one.
void setListWindowLook(QDialog* window, int helpTopic);
// The male and female symbols shown beside a caption-less box.
QWidget* sexSymbols(QWidget* parent);
// "Salva elenco" (`cmdSave`) of the two checklist grid pages.
QPushButton* listSaveButton(QWidget* page);
// nome of the user record as stored; empty when the table has no user.
QString storedUserName(const dbf::Table& user);

} // namespace windows
