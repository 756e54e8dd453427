#pragma once

// A stored chart: the file the chart windows save and the viewer of stored
// charts reads. It holds the chart's settings snapshot, the axes and every
// series with its points and their labels, as an XML document of this
// program (root "quendradiagramm", version 1).

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace qz::diagrams {

struct Dateireihe {
    QString Titel;
    bool Linie = false;
    quint32 Farbe = 0x00FFFF;
    int Symbol = 8; // a symbol ID of the diagram groups (1-9)
    QList<QPointF> Punkte;
    QStringList Beschriftungen; // one per point, may be empty
};

struct Diagrammdatei {
    QString X_Titel, Y_Titel;
    bool X_Datum = false; // x values are day numbers
    QString X_Format, Y_Format;
    QString Einstellungen; // the settings snapshot text
    QList<Dateireihe> Reihen;
};

// The extension of stored charts, with its point.
inline const QString kDiagrammEndung = QStringLiteral(".tee");

// Writes the file; false with a German message text in Fehler.
bool Diagrammdatei_Schreiben(const QString &Pfad, const Diagrammdatei &Datei, QString &Fehler);
// Reads the file; false with a German message text in Fehler (a missing or
// unreadable file, a file of another kind or of a later version).
bool Diagrammdatei_Lesen(const QString &Pfad, Diagrammdatei &Datei, QString &Fehler);

} // namespace qz::diagrams
