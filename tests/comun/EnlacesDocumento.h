#pragma once

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

// Every link of a page shown in a viewer, as the page wrote it, each once (for tests of
// windows).
inline QStringList EnlacesDe(const QTextDocument &documento)
{
    QStringList enlaces;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                enlaces << it.fragment().charFormat().anchorHref();
    enlaces.removeDuplicates();
    return enlaces;
}
