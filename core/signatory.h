#pragma once
// Who signs the exam card and the semester result card: the post that the document row 'KPU'
// names, and the official of the programme's faculty that the server picks (document 4).

#include <QString>

struct DocumentSignatory {
    QString name;  // '' when the server names nobody
    QString post;  // '' without the 'KPU' row or its post
};

DocumentSignatory ReadDocumentSignatory(const QString &progdiId);
