/*
 * Looks up who signs a document in three steps: the post's id, the post's title for that id, and
 * the official's name from a server function. Without a document row postId stays 0 and the title
 * is looked up for id 0.
 */
#include "core/signatory.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/query.h"

#include <QApplication>

namespace {
const QString kSignatoryDocument = QStringLiteral(
    "SELECT  f_dokumen, f_penandatanganjabatan_id FROM tbl_penandatangan_dokumen where f_dokumen = 'KPU' ");
const QString kSignatoryPost = QStringLiteral(
    "SELECT  f_jabatan FROM tbl_penandatangan_jabatan where f_penandatanganjabatan_id = cint4(:jabatan_id)");
const QString kSignatoryName = QStringLiteral("SELECT  fn_namapejabatandokumen(cint4(:dokumen), cint8(:progdi_id))");
}

DocumentSignatory ReadDocumentSignatory(const QString &progdiId)
{
    DocumentSignatory out;
    plat::Query *q = DM->ZQueryRs;
    qint64 postId = 0;
    {
        ClosingQuery closing{q};
        q->close();
        OpenQuery(q, kSignatoryDocument);
        if (!q->eof())
            postId = q->field(QStringLiteral("f_penandatanganjabatan_id")).asInteger();
    }
    QueryScalar(kSignatoryPost, out.post, {{QStringLiteral("jabatan_id"), QString::number(postId)}});
    // Pending events may run handlers that use the shared query; postId is already copied out and
    // q is reopened below, so no row has to survive this call.
    QApplication::processEvents();
    {
        ClosingQuery closing{q};
        q->close();
        OpenQuery(q, kSignatoryName, {{QStringLiteral("dokumen"), 4}, {QStringLiteral("progdi_id"), progdiId}});
        if (!q->eof())
            out.name = q->field(QStringLiteral("fn_namapejabatandokumen")).asString();
    }
    return out;
}
