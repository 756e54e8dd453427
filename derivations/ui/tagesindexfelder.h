#pragma once

// The fields of the index of a group at a day, shared by the derivation
// window and the daily index dialog: the base index of the group with its
// date (read-only; the base index editable where the window allows it),
// the day, and the land price change and index there (read-only).

#include <QWidget>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class TBmDateEdit;
namespace qz::data {
class DataSet;
}
namespace qz::derivations {
struct Tagesindex;
}

class Tagesindexfelder : public QWidget
{
    Q_OBJECT
public:
    Tagesindexfelder(const QString &Ausgangstitel, const QString &Tagestitel, bool Basisindex_Editierbar,
                     QWidget *parent = nullptr);

    // The base index and its date of the group's row (empty without one).
    void Gruppe_Anzeigen(const qz::data::DataSet *Gruppe);
    void Ergebnis_Anzeigen(const std::optional<qz::derivations::Tagesindex> &Ergebnis);

    QLineEdit *Edit_Basisdatum;
    QLineEdit *Edit_Basisindex;
    TBmDateEdit *BmDateEdit1;
    QLineEdit *Edit_Aenderung;
    QLineEdit *Edit_Index;
};

// The yellow note of the derivation windows.
QLabel *Gelber_Hinweis(const QString &Text, QWidget *parent);
