#include "platform/gui/printers.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

namespace
{
PrinterLister& Lister()
{
    static PrinterLister lister;
    return lister;
}

gboolean KeepPrinter(GtkPrinter* printer, gpointer data)
{
    static_cast<std::vector<GtkPrinter*>*>(data)->push_back(GTK_PRINTER(g_object_ref(printer)));
    return FALSE; // the next one too
}

void OnDetailsAcquired(GtkPrinter*, gboolean success, gpointer data)
{
    *static_cast<int*>(data) = success ? 1 : -1;
}

// GTK gives the hard margins in points.
double PointsToMm(double points)
{
    return points * 25.4 / 72.0;
}

void ReadDetails(GtkPrinter* printer, int timeoutMs, CPrinterMargins& entry)
{
    if (!gtk_printer_has_details(printer))
    {
        int answer = 0;
        const gulong handler = g_signal_connect(printer, "details-acquired", G_CALLBACK(OnDetailsAcquired), &answer);
        gtk_printer_request_details(printer);
        const gint64 end = g_get_monotonic_time() + gint64(timeoutMs) * 1000;
        while (answer == 0 && g_get_monotonic_time() < end)
            if (!g_main_context_iteration(nullptr, FALSE))
                g_usleep(2000);
        g_signal_handler_disconnect(printer, handler);
    }
    double top = 0, bottom = 0, left = 0, right = 0;
    if (gtk_printer_has_details(printer) && gtk_printer_get_hard_margins(printer, &top, &bottom, &left, &right))
    {
        entry.hasMargins = true;
        entry.top = PointsToMm(top);
        entry.bottom = PointsToMm(bottom);
        entry.left = PointsToMm(left);
        entry.right = PointsToMm(right);
    }
}
}

std::vector<CPrinterMargins> ListGtkPrinters(int timeoutMs)
{
    std::vector<GtkPrinter*> printers;
    gtk_enumerate_printers(KeepPrinter, &printers, nullptr, TRUE);
    std::vector<CPrinterMargins> list;
    for (GtkPrinter* printer : printers)
    {
        CPrinterMargins entry;
        entry.name = wxString::FromUTF8(gtk_printer_get_name(printer));
        entry.isDefault = gtk_printer_is_default(printer);
        // Only the default printer's details are needed: the others are not waited for.
        if (entry.isDefault)
            ReadDetails(printer, timeoutMs, entry);
        list.push_back(entry);
        g_object_unref(printer);
    }
    return list;
}

PrinterLister SetPrinterLister(PrinterLister lister)
{
    PrinterLister previous = Lister();
    Lister() = std::move(lister);
    return previous;
}

bool DefaultPrinterMarginsOf(const std::vector<CPrinterMargins>& printers, int orientation, double& left,
                             double& top)
{
    for (const CPrinterMargins& printer : printers)
    {
        if (!printer.isDefault)
            continue;
        if (!printer.hasMargins)
            return false;
        // GTK turns a landscape page a quarter turn: its left edge lies on the paper's bottom edge and its
        // top edge on the paper's left edge.
        left = orientation == 2 ? printer.bottom : printer.left;
        top = orientation == 2 ? printer.left : printer.top;
        return true;
    }
    return false;
}

bool DefaultPrinterMargins(int orientation, double& left, double& top)
{
    return DefaultPrinterMarginsOf(Lister() ? Lister()() : ListGtkPrinters(), orientation, left, top);
}
