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
    return usados_ > 0 ? texto_.left(usados_ / 2) : QString();
}

void cStringBuilder::Asegurar(qint64 bytes)
{
    if (bytes <= capacidad_)
        return;
    const qint64 pasos = (bytes - capacidad_ + trozo_ - 1) / trozo_;
    const int nueva = Tamano(capacidad_ + pasos * trozo_);
    texto_.append(QString((nueva - capacidad_) / 2, QLatin1Char(' ')));
    capacidad_ = nueva;
}

void cStringBuilder::SetTheString(const QString &sThis)
{
    const qint64 n = qint64(sThis.size()) * 2;
    if (n == 0) {
        Clear();
        return;
    }
    Asegurar(n);
    texto_.replace(0, sThis.size(), sThis);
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

void cStringBuilder::Append(const QString &sThis)
{
    if (sThis.isEmpty())
        return;
    const int nuevos = Tamano(usados_ + qint64(sThis.size()) * 2);
    Asegurar(nuevos);
    texto_.replace(usados_ / 2, sThis.size(), sThis);
    usados_ = nuevos;
}

void cStringBuilder::Append(QChar c)
{
    Append(QString(c));
}

void cStringBuilder::Insert(int iIndex, const QString &sThis)
{
    if (iIndex < 0 || qint64(iIndex) * 2 > usados_)
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("cStringBuilder"));
    if (sThis.isEmpty())
        return;
    const int nuevos = Tamano(usados_ + qint64(sThis.size()) * 2);
    Asegurar(nuevos);
    const int cola = Length() - iIndex;
    // The tail moves towards the end over the spare room, then the text goes in its place.
    texto_.replace(iIndex + sThis.size(), cola, texto_.mid(iIndex, cola));
    texto_.replace(iIndex, sThis.size(), sThis);
    usados_ = nuevos;
}

void cStringBuilder::Remove(int iIndex, int lLen)
{
    const qint64 fin = qint64(iIndex) + lLen;
    if (iIndex < 0 || lLen < 0 || fin * 2 > usados_)
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("cStringBuilder"));
    const int cola = Length() - static_cast<int>(fin);
    // The vacated characters at the end keep what they held.
    texto_.replace(iIndex, cola, texto_.mid(static_cast<int>(fin), cola));
    usados_ -= lLen * 2;
}

int cStringBuilder::Find(const QString &sToFind, int lStartIndex, int compare) const
{
    const int desde = lStartIndex <= 0 ? 0 : lStartIndex - 1;
    if (desde >= Length())
        return 0;
    const QStringView usado = QStringView(texto_).left(Length());
    const qsizetype p
        = usado.indexOf(sToFind, desde, compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return p < 0 ? 0 : static_cast<int>(p) + 1;
}

void cStringBuilder::HeapMinimize()
{
    if (capacidad_ - usados_ <= trozo_)
        return;
    while (capacidad_ - usados_ > trozo_)
        capacidad_ -= trozo_;
    texto_.truncate(capacidad_ / 2);
}
