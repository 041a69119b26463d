#pragma once

#include <string>
#include <vector>

#include "engine/render/render_engine.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders/shader_material.h"

/// For as long as it lives, notes what is submitted instead of drawing it.
struct DrawRecorder : orvandel::ImmediateRenderer {
    DrawRecorder() { orvandel::SetDefaultRenderer(this); }
    ~DrawRecorder() override { orvandel::SetDefaultRenderer(nullptr); }

    void DrawIndexed(orvandel::GpuShader&, orvandel::ShaderMaterial* material, const orvandel::DrawRecord&) override {
        const orvandel::PipelineState& state = orvandel::CurrentRenderState();
        materials.push_back(material->GetName() + (state.alphaTest ? " cut" : "") + (state.blend ? " blended" : ""));
        places.push_back(orvandel::RenderEngine::Instance().GetWorld().GetTranslation());
        const auto slots = material->GetTextureSlots();
        textures.push_back(!slots.empty() && *slots[0] ? (*slots[0])->GetName() : "");
    }

    /// One of each for every draw.
    std::vector<std::string> materials;
    std::vector<std::string> textures;
    std::vector<orvandel::Vector3> places;
};
