// Pane: a single-frame clip of a character page that loads one packaged animation file and shows
// it. Its frame action makes a loader, starts loading the file by its path relative to the app's
// installed files, and adds the loader as its topmost child; nothing else (no listener, no stop).
// A failed load leaves the pane empty. ImagePane and TextPane are the two families.
#pragma once

#include "runtime/display/Clip.h"
#include "runtime/display/Loader.h"

#include <string>

namespace brisalm::pages {

// The media stem of character N: N with three digits, zero-padded ("001" to "100").
std::string mediaStem(int n);

class Pane : public Clip {
public:
    int number() const { return m_n; }

protected:
    // `directory` and `prefix` make the path: directory/prefixNNN.anim.
    Pane(int n, std::string directory, std::string prefix);
    const std::shared_ptr<Loader>& loader() const { return m_loader; }
    const std::string& request() const { return m_request; }

private:
    void startLoading();

    int m_n;
    std::string m_directory;
    std::string m_prefix;
    std::shared_ptr<Loader> m_loader;
    std::string m_request;
};

// The picture of character N, "images/image_NNN".
class ImagePane : public Pane {
public:
    static std::shared_ptr<ImagePane> create(int n);
    const std::shared_ptr<Loader>& myLoader() const { return loader(); }
    const std::string& url() const { return request(); }

protected:
    explicit ImagePane(int n) : Pane(n, "images", "image_") {}
};

// The text of character N, "text/text_NNN"; none exists for 12 and 22.
class TextPane : public Pane {
public:
    static std::shared_ptr<TextPane> create(int n);
    const std::shared_ptr<Loader>& myLoader2() const { return loader(); }
    const std::string& url2() const { return request(); }

protected:
    explicit TextPane(int n) : Pane(n, "text", "text_") {}
};

} // namespace brisalm::pages
