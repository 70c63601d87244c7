#include "platform/pdfmodule.h"

#include "platform/pdftemplate.h"

#ifndef TESSAROC_PDF_BUILT_IN
#include "platform/programfile.h"

#include <dlfcn.h>
#endif

const CPdfModule* LoadPdfModule(const wxString& file)
{
#ifdef TESSAROC_PDF_BUILT_IN
    (void)file;
    return nullptr;
#else
    void* handle = dlopen(file.fn_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    const auto entry = reinterpret_cast<const CPdfModule* (*)()>(dlsym(handle, "TessarocPdfModule"));
    const CPdfModule* found = entry ? entry() : nullptr;
    if (found && found->version == PDF_MODULE_VERSION && found->newDrawing && found->checkTemplate)
        return found;
    dlclose(handle);
    return nullptr;
#endif
}

wxString PdfModuleFile()
{
#ifdef TESSAROC_PDF_BUILT_IN
    return wxString();
#else
    return ProgramFile(TESSAROC_PDF_MODULE);
#endif
}

const CPdfModule* PdfModule()
{
#ifdef TESSAROC_PDF_BUILT_IN
    return TessarocPdfModule();
#else
    // Only the file beside the program, never one found on a search path.
    static const CPdfModule* const module = LoadPdfModule(PdfModuleFile());
    return module;
#endif
}

bool CheckPdfTemplate(const std::string& bytes, const std::string& password, std::string* clean, int* pages,
                      std::string* reason)
{
    const CPdfModule* module = PdfModule();
    if (module)
        return module->checkTemplate(bytes, password, clean, pages, reason);
    *pages = 0;
    clean->clear();
    if (reason)
        *reason = "the PDF module cannot be loaded";
    return false;
}
