/*
 * Creates and destroys the shader programs by walking one table, in which each row pairs a pointer
 * member of the holder with a name and two source texts. Building and teardown run over the same
 * rows, so a program added as a row is covered by both, while a member without a row stays null.
 * The initialised flag links the two passes: it is set once the building loop has finished, and
 * teardown does nothing unless it is set.
 */
#include "gpu/shader_holder.h"

#include "engine/brenvalis.h"
#include "gpu/shader_texts.h"

using namespace KORVANE_BRENVALIS;
using namespace shader_texts;

ShaderHolder shaderHolder;

// One row of the build table. Its strings are plain pointers that teardown never frees, so they
// must stay valid for as long as the table is read.
struct ShaderHolder::Recipe {
    // Names a slot in the holder, not a program: for the first row, this->*recipe.member is
    // this->kristalli, whatever that pointer holds at the time.
    ShaderProgram* ShaderHolder::*member;
    const char* name;
    // The fragment text comes before the vertex text, and both have the same type, so a row with
    // the two swapped would still compile. Rows may share a text: blurx and blury have one
    // fragment source and differ in their vertex source, yet each gets its own program.
    const char* fragmentSource;
    const char* vertexSource;
};

// Built in this order; the names are what compile-log boxes and uniform errors show.
const ShaderHolder::Recipe ShaderHolder::kRecipes[] = {
    {&ShaderHolder::kristalli, "kristalli", kKristalliFragment, kSlidingVertex},
    {&ShaderHolder::cubereflect, "cubereflect", kCubereflectFragment, kCubereflectVertex},
    {&ShaderHolder::kappale, "kappale", kKappaleFragment, kKappaleVertex},
    {&ShaderHolder::synkkatausta, "synkkatausta", kSynkkataustaFragment, kTwoCoordinateVertex},
    {&ShaderHolder::synkka, "synkka", kSynkkaFragment, kSynkkaVertex},
    {&ShaderHolder::floor1, "floor1", kFloor1Fragment, kFloor1Vertex},
    {&ShaderHolder::waterRefl2, "waterRefl2", kWaterRefl2Fragment, kWaterRefl2Vertex},
    {&ShaderHolder::waterRefl, "waterRefl", kWaterReflFragment, kWaterReflVertex},
    {&ShaderHolder::lightray, "lightray", kLightrayFragment, kLightrayVertex},
    {&ShaderHolder::shadowmapTex, "shadowmap + tex", kShadowmapTexFragment, kShadowmapTexVertex},
    {&ShaderHolder::shadowmap, "shadowmap.", kShadowmapFragment, kShadowmapVertex},
    {&ShaderHolder::envMapReflection, "env map reflection", kEnvMapReflectionFragment, kEnvMapReflectionVertex},
    {&ShaderHolder::color, "color", kColorFragment, kPassThroughVertex},
    {&ShaderHolder::sindistort, "sindistort", kSindistortFragment, kPassThroughVertex},
    {&ShaderHolder::chrome, "chrome", kChromeFragment, kPassThroughVertex},
    {&ShaderHolder::lightFade, "light+fade", kLightFadeFragment, kLightFadeVertex},
    {&ShaderHolder::jytky, "jytky", kJytkyFragment, kJytkyVertex},
    {&ShaderHolder::blurx, "blurx", kBrighteningBlurFragment, kHorizontalTapsVertex},
    {&ShaderHolder::blury, "blury", kBrighteningBlurFragment, kVerticalTapsVertex},
    {&ShaderHolder::blur2x, "blur2x", kNormalisedBlurFragment, kHorizontalTapsVertex},
    {&ShaderHolder::blur2y, "blur2y", kNormalisedBlurFragment, kVerticalTapsVertex},
    {&ShaderHolder::darken, "darken", kDarkenFragment, kOneCoordinateVertexPositionFirst},
    {&ShaderHolder::glowc, "glowc", kGlowcFragment, kOneCoordinateVertex},
    {&ShaderHolder::lap, "lap", kLapFragment, kPassThroughVertex},
    {&ShaderHolder::displace, "displace", kDisplaceFragment, kTwoCoordinateVertex},
    {&ShaderHolder::displace3, "displace", kDisplace3Fragment, kThreeCoordinateVertex},
    {&ShaderHolder::invert, "invert", kInvertFragment, kOneCoordinateVertex},
    {&ShaderHolder::blackwhite, "blackwhite", kBlackwhiteFragment, kOneCoordinateVertexPositionFirst},
    {&ShaderHolder::lightpoint, "lightpoint", kLightpointFragment, kLightpointVertex},
    {&ShaderHolder::lightambientpoint, "lightambientpoint", kLightambientpointFragment, kLightambientpointVertex},
    {&ShaderHolder::gradientfade, "gradientfade", kGradientfadeFragment, kOneCoordinateVertexPositionFirst},
    {&ShaderHolder::depthoffield, "depthoffield", kDepthoffieldFragment, kOneCoordinateVertexPositionFirst},
};

void ShaderHolder::init() {
    brvMsg("ShaderHolder::init() : Initializing shaders\n");
    for (const Recipe& recipe : kRecipes) {
        this->*recipe.member = new ShaderProgram();
        (this->*recipe.member)->create(recipe.name, recipe.fragmentSource, recipe.vertexSource);
    }
    unuse();
    // Set after the loop, when every member named in the table points to a program, which is what
    // deinit relies on when it calls release without a null check.
    initialised = true;
    brvMsg("ShaderHolder::init() : Shaders created\n");
}

void ShaderHolder::deinit() {
    // Before init the members are still null, so the loop below would call release through null
    // pointers.
    if (!initialised) return;
    for (const Recipe& recipe : kRecipes) {
        // A reference to the member itself, so the null assigned below lands in the holder; a copy
        // of the pointer would leave the member dangling after the delete.
        ShaderProgram*& program = this->*recipe.member;
        program->release();
        delete program;
        program = nullptr;
    }
    // Cleared so a second deinit does nothing and a later init builds afresh.
    initialised = false;
    brvMsg("ShaderHolder::deinit() : Shaders released\n");
}

void ShaderHolder::unuse() { ShaderProgram::unuse(); }
