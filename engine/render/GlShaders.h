#pragma once
// GLSL sources of the OpenGL backend. The default shader reads the global
// lighting values by name: "_ShadowColor" tints what lies in another
// object's shadow, "_SelfShadowColor" the sides turned away from the light,
// "SCREENSPACE_FOG" blends "_FogColor" in from screen height "_FogStart"
// over "_FogLength" (both 0 at the bottom, 1 at the top), and "_CustomLut"
// grades colours through "_ColorGrade_LUT", a strip of "_LutColors" square
// slices side by side (x: blue slice, then red; y: green, top row 0).
// "_SpecColor" adds a soft highlight of that colour where the light glints
// towards the eye; black (the default) leaves a surface matte.
namespace engine::render::glsl {

inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadowCoord;
out vec3 vToEye;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    // The eye is the point the projection sends to infinity straight ahead;
    // with an orthographic view every ray is parallel and it is a direction.
    vec4 eye = inverse(uViewProjection)[2];
    vToEye = abs(eye.w) > 1e-6 ? eye.xyz / eye.w - world.xyz : -eye.xyz;
    vUv = aUv;
    vec4 light = uLightViewProjection * world;
    vShadowCoord = light.xyz / light.w * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadowCoord;
in vec3 vToEye;
out vec4 fragColor;

uniform vec4 _Color;
uniform vec4 _SpecColor;
uniform sampler2D _MainTex;
uniform vec4 _ShadowColor;
uniform vec4 _SelfShadowColor;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogLength;
uniform int _CustomLut;
uniform int _LutColors;
uniform sampler2D _ColorGrade_LUT;
uniform bool SCREENSPACE_FOG;

uniform int uLit;
uniform int uShadows;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uScreenSize;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;

float Visibility() {
    if (uShadows == 0) return 1.0;
    if (any(lessThan(vShadowCoord, vec3(0.0))) || any(greaterThan(vShadowCoord, vec3(1.0))))
        return 1.0;
    vec3 c = vec3(vShadowCoord.xy, vShadowCoord.z - 0.0015);
    float sum = 0.0;
    sum += texture(uShadowMap, c + vec3(-0.5, -0.5, 0.0) * vec3(uShadowTexel, 0.0));
    sum += texture(uShadowMap, c + vec3(0.5, -0.5, 0.0) * vec3(uShadowTexel, 0.0));
    sum += texture(uShadowMap, c + vec3(-0.5, 0.5, 0.0) * vec3(uShadowTexel, 0.0));
    sum += texture(uShadowMap, c + vec3(0.5, 0.5, 0.0) * vec3(uShadowTexel, 0.0));
    return sum * 0.25;
}

vec3 Grade(vec3 color) {
    float n = float(max(_LutColors, 2));
    color = clamp(color, 0.0, 1.0);
    float blue = color.b * (n - 1.0);
    float slice0 = floor(blue);
    float slice1 = min(slice0 + 1.0, n - 1.0);
    vec2 uv = vec2((color.r * (n - 1.0) + 0.5) / (n * n), (color.g * (n - 1.0) + 0.5) / n);
    vec3 a = texture(_ColorGrade_LUT, uv + vec2(slice0 / n, 0.0)).rgb;
    vec3 b = texture(_ColorGrade_LUT, uv + vec2(slice1 / n, 0.0)).rgb;
    return mix(a, b, blue - slice0);
}

void main() {
    vec4 albedo = _Color * texture(_MainTex, vUv);
    vec3 color = albedo.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        float facing = dot(n, -uLightDirection);
        vec3 lit = albedo.rgb * (uAmbient + uLightColor * max(facing, 0.0));
        vec3 inShadow = albedo.rgb * _ShadowColor.rgb;
        vec3 turnedAway = albedo.rgb * _SelfShadowColor.rgb;
        float visibility = Visibility();
        vec3 front = mix(inShadow, lit, visibility);
        float towardsLight = smoothstep(0.0, 0.2, facing);
        color = mix(turnedAway, front, towardsLight);
        vec3 halfway = normalize(normalize(vToEye) - uLightDirection);
        float glint = pow(max(dot(n, halfway), 0.0), 24.0) * visibility * towardsLight;
        color += _SpecColor.rgb * uLightColor * glint;
    }
    if (SCREENSPACE_FOG) {
        float height = gl_FragCoord.y / uScreenSize.y;
        float fog = clamp((height - _FogStart) / max(_FogLength, 1e-4), 0.0, 1.0);
        color = mix(color, _FogColor.rgb, fog);
    }
    if (_CustomLut != 0) color = Grade(color);
    fragColor = vec4(color, albedo.a);
}
)";

inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() { gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// A triangle covering the screen at the far plane, drawn after the opaque
// meshes so the depth test skips every pixel they cover; the view direction
// of each pixel picks its place on the gradient. The ray from the near to
// the far plane is linear across the screen, so it is worked out per vertex.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
out vec4 fragColor;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
void main() {
    vec3 dir = normalize(vRay);
    vec3 c = dir.y >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, pow(dir.y, 0.6))
                          : mix(_HorizonColor.rgb, _GroundColor.rgb, pow(-dir.y, 0.6));
    fragColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() { fragColor = vColor * _Color * texture(_MainTex, vUv); }
)";

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0,
                       1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace engine::render::glsl
