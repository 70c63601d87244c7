#include "platform/pdftemplate.h"

#include "platform/pdfmodule.h"

// qpdf's headers without its old smart pointer.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <exception>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
// A check that fails ends the whole check with its reason.
struct CTemplateError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

void Require(bool condition, const char* reason)
{
    if (!condition)
        throw CTemplateError(reason);
}

// Keeps decoded bytes and stops the decoding past a limit, so that a small stream cannot expand for minutes.
class CLimitedPipeline : public Pipeline
{
public:
    CLimitedPipeline(std::string& data, size_t& total, size_t limit)
        : Pipeline("template contents", nullptr), data(data), total(total), limit(limit)
    {
    }
    void write(unsigned char const* bytes, size_t length) override
    {
        total += length;
        // qpdf takes the exception as a stream that does not decode.
        tooLarge = tooLarge || total > limit;
        if (tooLarge)
            throw CTemplateError("page contents too large");
        data.append(reinterpret_cast<const char*>(bytes), length);
    }
    void finish() override {}

    bool tooLarge = false;

private:
    std::string& data;
    size_t& total;
    size_t limit;
};

// The deepest nesting of arrays and dictionaries inside each object, walked without recursion.
void CheckNesting(QPDF& pdf)
{
    const std::vector<QPDFObjectHandle> objects = pdf.getAllObjects();
    Require(objects.size() <= PDF_TEMPLATE_MAX_OBJECTS, "too many objects");
    std::vector<std::pair<QPDFObjectHandle, int>> stack;
    for (QPDFObjectHandle object : objects)
    {
        stack.emplace_back(object.isStream() ? object.getDict() : object, 1);
        while (!stack.empty())
        {
            QPDFObjectHandle item = stack.back().first;
            const int depth = stack.back().second;
            stack.pop_back();
            Require(depth <= PDF_TEMPLATE_MAX_NESTING, "objects nested too deep");
            if (item.isArray())
            {
                for (QPDFObjectHandle child : item.aitems())
                    if (!child.isIndirect() && (child.isArray() || child.isDictionary()))
                        stack.emplace_back(child, depth + 1);
            }
            else if (item.isDictionary())
            {
                for (auto entry : item.ditems())
                    if (!entry.second.isIndirect() && (entry.second.isArray() || entry.second.isDictionary()))
                        stack.emplace_back(entry.second, depth + 1);
            }
        }
    }
}

// The pages under a node of the page tree, each node met once and naming its parent (PoDoFo follows
// /Parent up the tree for a page's inherited keys).
int CountPages(QPDFObjectHandle node, QPDFObjectHandle parent, int depth, std::set<QPDFObjGen>& seen)
{
    Require(depth <= PDF_TEMPLATE_MAX_TREE_DEPTH, "page tree too deep");
    Require(node.isIndirect() && node.isDictionary(), "page tree node is not an object's dictionary");
    Require(seen.insert(node.getObjGen()).second, "page tree node met twice (a loop or a shared node)");
    QPDFObjectHandle parentKey = node.getKey("/Parent");
    if (parent.isNull())
        Require(parentKey.isNull(), "page tree root with a parent");
    else
        Require(parentKey.isIndirect() && parentKey.getObjGen() == parent.getObjGen(),
                "page tree node that does not name its parent");
    QPDFObjectHandle type = node.getKey("/Type");
    if (type.isNameAndEquals("/Page"))
        return 1;
    Require(type.isNameAndEquals("/Pages"), "page tree node is neither /Pages nor /Page");
    QPDFObjectHandle kids = node.getKey("/Kids");
    QPDFObjectHandle count = node.getKey("/Count");
    Require(kids.isArray() && count.isInteger(), "page tree node without /Kids or /Count");
    int pages = 0;
    for (QPDFObjectHandle kid : kids.aitems())
    {
        pages += CountPages(kid, node, depth + 1, seen);
        Require(pages <= PDF_TEMPLATE_MAX_PAGES, "too many pages");
    }
    Require(count.getIntValue() == pages, "/Count is not the number of pages under it");
    return pages;
}

// A page box of four numbers and a sensible size, written again as a plain array of them (PoDoFo takes
// no reference among its numbers).
void CheckBox(QPDFObjectHandle page, const char* key, const char* reason)
{
    QPDFObjectHandle box = page.getKey(key);
    Require(box.isArray() && box.getArrayNItems() == 4, reason);
    std::vector<QPDFObjectHandle> numbers;
    double values[4];
    for (int i = 0; i < 4; ++i)
    {
        QPDFObjectHandle value = box.getArrayItem(i);
        Require(value.isNumber(), reason);
        values[i] = value.getNumericValue();
        Require(std::isfinite(values[i]) && std::fabs(values[i]) <= 1e6, reason);
        numbers.push_back(QPDFObjectHandle::newReal(values[i], 4));
    }
    const double width = std::fabs(values[2] - values[0]);
    const double height = std::fabs(values[3] - values[1]);
    Require(width >= 1 && height >= 1 && width <= PDF_TEMPLATE_MAX_SIDE && height <= PDF_TEMPLATE_MAX_SIDE, reason);
    page.replaceKey(key, QPDFObjectHandle::newArray(numbers));
}

// The contents of a page decoded by qpdf, which then stand unfiltered in the stream: PoDoFo decodes a
// page's contents where it copies it, and its decoders and qpdf's do not agree on a damaged stream.
void DecodeContents(QPDFObjectHandle page, size_t& total)
{
    QPDFObjectHandle contents = page.getKey("/Contents");
    if (contents.isNull())
        return;
    std::vector<QPDFObjectHandle> streams;
    if (contents.isArray())
        streams = contents.getArrayAsVector();
    else
        streams.push_back(contents);
    for (QPDFObjectHandle stream : streams)
    {
        Require(stream.isStream(), "page contents are not streams");
        std::string data;
        CLimitedPipeline collect(data, total, PDF_TEMPLATE_MAX_CONTENT);
        bool filtered = false;
        const bool decoded = stream.pipeStreamData(&collect, &filtered, 0, qpdf_dl_generalized, true, false);
        Require(!collect.tooLarge, "page contents too large");
        Require(decoded && (filtered || stream.getDict().getKey("/Filter").isNull()), "page contents do not decode");
        stream.replaceStreamData(data, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    }
}
}

bool CheckPdfTemplateWithQpdf(const std::string& bytes, const std::string& password, std::string* clean, int* pages,
                              std::string* reason)
{
    *pages = 0;
    clean->clear();
    try
    {
        Require(bytes.size() <= PDF_TEMPLATE_MAX_BYTES, "file too large");
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // A template is a file made for the purpose: a damaged one is refused, not repaired.
        pdf.setAttemptRecovery(false);
        pdf.processMemoryFile("template", bytes.data(), bytes.size(), password.c_str());
        // qpdf reads objects when they are first used: all of them here, then its warnings tell.
        CheckNesting(pdf);
        Require(!pdf.anyWarnings(), "the file reads with warnings");
        QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
        std::set<QPDFObjGen> seen;
        const int count = CountPages(tree, QPDFObjectHandle::newNull(), 0, seen);
        Require(count >= 1, "no page");
        // PoDoFo does not look up a page's inherited boxes and resources where it copies a page.
        pdf.pushInheritedAttributesToPage();
        Require(!pdf.anyWarnings(), "the pages read with warnings");
        size_t content = 0;
        for (QPDFObjectHandle page : pdf.getAllPages())
        {
            CheckBox(page, "/MediaBox", "page without a sound /MediaBox");
            if (page.hasKey("/ArtBox"))
                CheckBox(page, "/ArtBox", "page with an unsound /ArtBox");
            DecodeContents(page, content);
        }
        Require(static_cast<int>(pdf.getAllPages().size()) == count, "the page tree reads differently");

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setObjectStreamMode(qpdf_o_disable);
        // The other streams are copied as they are: PoDoFo never decodes them.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setPreserveEncryption(false);
        writer.write();
        Require(!pdf.anyWarnings(), "the file writes with warnings");
        std::unique_ptr<Buffer> buffer(writer.getBuffer());
        clean->assign(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
        *pages = count;
        return true;
    }
    catch (const std::exception& error)
    {
        if (reason)
            *reason = error.what();
    }
    clean->clear();
    return false;
}
