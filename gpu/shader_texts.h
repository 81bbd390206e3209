// shader_texts.h: the GLSL source texts of the shader catalogue.
//
// What it is for: ShaderHolder builds its 32 programs from these texts. All
// are written in what GLSL 3.30 and GLSL ES 3.00 share, without a version
// line: the holder puts the context's preamble and the stage's interface
// with the drawing layer before each (vertices, colours, normals and texture
// coordinates 0..5 as dl_Vertex ... dl_MultiTexCoord5, the matrices, light 0
// and the material as dl_ uniforms, the colour out as dl_FragColor). The
// uniform names and types are the interface drawing code sets by name.
// Several programs share a text.
//
// What it does not do: nothing here is compiled until ShaderHolder::init.
#pragma once

namespace shader_texts {

// The first lines of every text: "#version 330 core" on the desktop,
// "#version 300 es" with its precision lines on OpenGL ES.
extern const char* const kDesktopPreamble;
extern const char* const kEsPreamble;
// What the drawing layer feeds each stage, after the preamble.
extern const char* const kLayerVertexInterface;
extern const char* const kLayerFragmentInterface;

// Image filters: drawn over a textured quad, coordinates 0..1 across the picture.
extern const char* const kPassThroughVertex;
extern const char* const kOneCoordinateVertex;
extern const char* const kOneCoordinateVertexPositionFirst;
extern const char* const kTwoCoordinateVertex;
extern const char* const kThreeCoordinateVertex;
extern const char* const kSlidingVertex;
extern const char* const kHorizontalTapsVertex;
extern const char* const kVerticalTapsVertex;

extern const char* const kBrighteningBlurFragment;
extern const char* const kNormalisedBlurFragment;
extern const char* const kDarkenFragment;
extern const char* const kGlowcFragment;
extern const char* const kKristalliFragment;
extern const char* const kSynkkataustaFragment;
extern const char* const kDisplaceFragment;
extern const char* const kDisplace3Fragment;
extern const char* const kColorFragment;
extern const char* const kSindistortFragment;
extern const char* const kChromeFragment;
extern const char* const kLapFragment;
extern const char* const kInvertFragment;
extern const char* const kBlackwhiteFragment;
extern const char* const kGradientfadeFragment;
extern const char* const kDepthoffieldFragment;

// Lit and projected 3D programs.
extern const char* const kKappaleVertex;
extern const char* const kKappaleFragment;
extern const char* const kSynkkaVertex;
extern const char* const kSynkkaFragment;
extern const char* const kJytkyVertex;
extern const char* const kJytkyFragment;
extern const char* const kLightFadeVertex;
extern const char* const kLightFadeFragment;
extern const char* const kFloor1Vertex;
extern const char* const kFloor1Fragment;
extern const char* const kCubereflectVertex;
extern const char* const kCubereflectFragment;
extern const char* const kEnvMapReflectionVertex;
extern const char* const kEnvMapReflectionFragment;
extern const char* const kShadowmapVertex;
extern const char* const kShadowmapFragment;
extern const char* const kShadowmapTexVertex;
extern const char* const kShadowmapTexFragment;
extern const char* const kLightrayVertex;
extern const char* const kLightrayFragment;
extern const char* const kLightpointVertex;
extern const char* const kLightpointFragment;
extern const char* const kLightambientpointVertex;
extern const char* const kLightambientpointFragment;
extern const char* const kWaterRefl2Vertex;
extern const char* const kWaterRefl2Fragment;
extern const char* const kWaterReflVertex;
extern const char* const kWaterReflFragment;

}  // namespace shader_texts
