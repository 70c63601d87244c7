#include "platform/gui/imagepreload.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace
{
enum EState
{
    IMAGE_WAITING,
    IMAGE_DECODING,
    IMAGE_DONE
};

struct CPreloadedImage
{
    wxString path;
    std::string file;
    EState state = IMAGE_WAITING;
    GdkPixbuf* pixbuf = nullptr;
};

struct CImagePreload
{
    std::mutex lock;
    std::condition_variable decoded;
    std::vector<CPreloadedImage> images;
    std::thread worker;

    // Decodes the next waiting image; false when none waits.
    bool DecodeNext()
    {
        std::unique_lock<std::mutex> hold(lock);
        for (CPreloadedImage& image : images)
            if (image.state == IMAGE_WAITING)
            {
                Decode(image, hold);
                return true;
            }
        return false;
    }

    // Called with the lock held; decodes without it.
    void Decode(CPreloadedImage& image, std::unique_lock<std::mutex>& hold)
    {
        image.state = IMAGE_DECODING;
        const std::string file = image.file;
        hold.unlock();
        GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
        hold.lock();
        image.pixbuf = pixbuf;
        image.state = IMAGE_DONE;
        decoded.notify_all();
    }

    ~CImagePreload()
    {
        if (worker.joinable())
            worker.join();
        for (CPreloadedImage& image : images)
            if (image.pixbuf)
                g_object_unref(image.pixbuf);
    }
};

std::unique_ptr<CImagePreload> g_preload;
}

void PreloadImages(const std::vector<wxString>& paths)
{
    EndImagePreload();
    g_preload = std::make_unique<CImagePreload>();
    for (const wxString& path : paths)
    {
        CPreloadedImage image;
        image.path = path;
        image.file = std::string(path.fn_str());
        g_preload->images.push_back(std::move(image));
    }
    CImagePreload* preload = g_preload.get();
    preload->worker = std::thread([preload] {
        while (preload->DecodeNext())
        {
        }
    });
}

bool TakePreloadedImage(const wxString& path, wxBitmap& bitmap)
{
    if (!g_preload)
        return false;
    CImagePreload& preload = *g_preload;
    std::unique_lock<std::mutex> hold(preload.lock);
    for (CPreloadedImage& image : preload.images)
    {
        if (image.path != path)
            continue;
        if (image.state == IMAGE_WAITING)
            preload.Decode(image, hold);
        preload.decoded.wait(hold, [&image] { return image.state == IMAGE_DONE; });
        if (!image.pixbuf)
            return false;
        // The bitmap owns the pixbuf from here, as when the toolkit reads the file itself.
        bitmap = wxBitmap(image.pixbuf);
        image.pixbuf = nullptr;
        return true;
    }
    return false;
}

void EndImagePreload()
{
    g_preload.reset();
}
