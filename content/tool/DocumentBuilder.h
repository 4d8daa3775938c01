// DocumentBuilder: the symbol table of one animation file, and the finished document.
//
// Each add* call writes one symbol under a name that must be new (asserted) and returns that
// name, so that artwork code can pass it straight to a placement. The builder checks nothing
// else: references, frames and bounds are checked by the runtime's parser on the whole
// document (PackageWriter), exactly as the app will read it.
#pragma once

#include "tool/ClipBuilder.h"
#include "tool/Json.h"
#include "tool/ShapeBuilder.h"
#include "tool/TextSpec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brisalm::content {

// One layer of a button state: a symbol at an offset inside the button, scaled about its origin.
struct Layer {
    std::string symbol;
    double x = 0;
    double y = 0;
    double scale = 1;
};

struct StageFormat {
    double width = 480;
    double height = 800;
    double frameRate = 30;
};

class DocumentBuilder {
public:
    explicit DocumentBuilder(StageFormat stage);

    std::string add(std::string name, const ShapeBuilder& shape);
    std::string add(std::string name, const TextSpec& text);
    std::string add(std::string name, const ClipBuilder& clip);
    std::string addSound(std::string name, const std::vector<std::uint8_t>& wav);
    // A button from its two states; the hit area is the up state.
    std::string addButton(std::string name, std::string up, std::string down);
    // A button whose states are made here as one-frame clips of layers, named name + "Up" and
    // name + "Down".
    std::string addButton(std::string name, const std::vector<Layer>& up, const std::vector<Layer>& down);

    bool has(const std::string& name) const { return m_symbols.contains(name); }

    Json document(const std::string& root) const;

private:
    std::string put(std::string name, Json symbol);
    std::string addLayers(std::string name, const std::vector<Layer>& layers);

    StageFormat m_stage;
    Json m_symbols = Json::object();
};

} // namespace brisalm::content
