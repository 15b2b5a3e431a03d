/*
 * Builds up a text while counting its used and available room in bytes. The growing methods settle
 * the new size first, with Tamano and Asegurar, and only then change the text, so a size beyond
 * int raises its error before that text is touched. usados_ must stay at twice the length of
 * texto_, because the range checks and Length() rely on it.
 */
#include "cStringBuilder.h"

#include "ErrorVB.h"

#include <limits>

int cStringBuilder::Tamano(qint64 bytes)
{
    if (bytes > std::numeric_limits<int>::max() || bytes < 0)
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"),
            QStringLiteral("cStringBuilder"));
    return static_cast<int>(bytes);
}

void cStringBuilder::SetChunkSize(int iChunkSize)
{
    if (iChunkSize < 1)
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("Llamada a procedimiento o argumento no válidos"),
            QStringLiteral("cStringBuilder"));
    trozo_ = Tamano(qint64(iChunkSize) * 2);
}

QString cStringBuilder::toString() const
{
    if (usados_ == 0)
        return {};
    // The text handed out holds no more memory than it needs.
    if (texto_.capacity() > texto_.size())
        return QString(texto_.constData(), texto_.size());
    return texto_;
}

void cStringBuilder::Asegurar(qint64 bytes)
{
    if (bytes <= capacidad_)
        return;
    // Rounds the missing bytes up to whole chunks: from 0 with chunks of 16384, a need of 20000
    // takes (20000 + 16383) / 16384 = 2 steps, so the room becomes 32768.
    const qint64 pasos = (bytes - capacidad_ + trozo_ - 1) / trozo_;
    capacidad_ = Tamano(capacidad_ + pasos * trozo_);
}

void cStringBuilder::SetTheString(const QString &sThis)
{
    const qint64 n = qint64(sThis.size()) * 2;
    // An empty text drops the room as well, not just the characters.
    if (n == 0) {
        Clear();
        return;
    }
    Asegurar(n);
    texto_.truncate(0);
    texto_.append(sThis);
    usados_ = static_cast<int>(n);
}

void cStringBuilder::Clear()
{
    texto_.clear();
    usados_ = 0;
    capacidad_ = 0;
}

void cStringBuilder::AppendNL(const QString &sThis)
{
    Append(sThis);
    Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Append(QStringView sThis)
{
    if (sThis.isEmpty())
        return;
    const int nuevos = Tamano(usados_ + qint64(sThis.size()) * 2);
    Asegurar(nuevos);
    if (texto_.isEmpty())
        texto_ = sThis.toString(); // exactly as long as the text
    else
        texto_.append(sThis);
    usados_ = nuevos;
}

void cStringBuilder::Append(QChar c)
{
    if (usados_ + 2 > capacidad_)
        Asegurar(Tamano(usados_ + qint64(2)));
    texto_.append(c);
    usados_ += 2;
}

void cStringBuilder::Insert(int iIndex, const QString &sThis)
{
    // An index equal to the length is allowed and adds the text at the end.
    if (iIndex < 0 || qint64(iIndex) * 2 > usados_)
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("cStringBuilder"));
    if (sThis.isEmpty())
        return;
    const int nuevos = Tamano(usados_ + qint64(sThis.size()) * 2);
    Asegurar(nuevos);
    texto_.insert(iIndex, sThis);
    usados_ = nuevos;
}

void cStringBuilder::Remove(int iIndex, int lLen)
{
    // The end is summed in 64 bits so that a large index and length can't wrap round and pass the
    // check. The room stays as it was; HeapMinimize is what lowers it.
    const qint64 fin = qint64(iIndex) + lLen;
    if (iIndex < 0 || lLen < 0 || fin * 2 > usados_)
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("cStringBuilder"));
    texto_.remove(iIndex, lLen);
    usados_ -= lLen * 2;
}

int cStringBuilder::Find(const QString &sToFind, int lStartIndex, int compare) const
{
    // Turns the 1-based start into a 0-based one; the result goes back to 1-based below, which
    // leaves 0 free for "not found".
    const int desde = lStartIndex <= 0 ? 0 : lStartIndex - 1;
    if (desde >= Length())
        return 0;
    const qsizetype p = QStringView(texto_).indexOf(
        sToFind, desde, compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return p < 0 ? 0 : static_cast<int>(p) + 1;
}

void cStringBuilder::HeapMinimize()
{
    if (capacidad_ - usados_ <= trozo_)
        return;
    // Leaves at most one chunk spare: with room for 49152, 10000 used and chunks of 16384, it
    // stops at 16384.
    while (capacidad_ - usados_ > trozo_)
        capacidad_ -= trozo_;
    texto_.squeeze();
}
