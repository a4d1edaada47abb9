#include "core/serversentences.h"

#include "platform/errortext.h"

void InstallServerSentences()
{
    // Two workstations that changed the same rows in opposite order, or at once: the server undid
    // this one, and the same statement again goes through.
    const QString together = QStringLiteral("Data ini sedang diubah bersamaan di workstation lain; perintah "
                                            "dibatalkan. Tunggu sebentar, lalu ulangi.");
    plat::SetServerSentences({
        // The wait the connection's lock timeout ends: another workstation holds the rows.
        {QStringLiteral("55P03"), {},
         QStringLiteral("Data ini sedang dipakai di workstation lain. Tunggu sebentar, lalu ulangi.")},
        {QStringLiteral("40P01"), {}, together},
        {QStringLiteral("40001"), {}, together},
        // The whole-rupiah domain of every money column.
        {QStringLiteral("23514"), QStringLiteral("d_rupiah"),
         QStringLiteral("Jumlah uang tidak sah: harus rupiah utuh, tidak negatif, dan kurang dari 15 digit.")},
    });
}
