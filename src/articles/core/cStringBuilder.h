#pragma once

#include <QString>
#include <QtGlobal>

// A growable text buffer: room is added in whole chunks, never by doubling, so appending
// one character at a time costs one extension per chunk. Sizes are kept in bytes (two per
// character) and reported in characters. The buffer holds the text and reserves the rest of
// the room without writing it: spare room is never read, so it needs no blanks.
class cStringBuilder
{
public:
    int Length() const { return usados_ / 2; }
    int Capacity() const { return capacidad_ / 2; }
    int ChunkSize() const { return trozo_ / 2; }
    // A step below one character would never end a growth loop: error 5, nothing changes.
    void SetChunkSize(int iChunkSize);

    QString toString() const;
    void SetTheString(const QString &sThis);
    void Clear();

    void AppendNL(const QString &sThis);
    void Append(const QString &sThis) { Append(QStringView(sThis)); }
    void Append(QStringView sThis);
    void Append(QChar c);
    void AppendByVal(QString sThis) { Append(sThis); }
    void Insert(int iIndex, const QString &sThis);
    void InsertByVal(int iIndex, QString sThis) { Insert(iIndex, sThis); }
    void Remove(int iIndex, int lLen);
    // 1-based position of sToFind in the text from lStartIndex (0 or less: the start), 0 when
    // absent; compare 0 exact, 1 without regard to letter case.
    int Find(const QString &sToFind, int lStartIndex = 0, int compare = 0) const;
    void HeapMinimize();

private:
    // Grows the room by whole chunks until it holds `bytes`.
    void Asegurar(qint64 bytes);
    static int Tamano(qint64 bytes);

    QString texto_; // the text itself; its reserved room is the capacity
    int trozo_ = 16384;
    int usados_ = 0;
    int capacidad_ = 0;
};
