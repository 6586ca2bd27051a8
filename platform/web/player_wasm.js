// The player's program runs this after program_side.js (--pre-js,
// cmake/web_site.cmake): its wasm is not fetched but carried by the page,
// one gzip member in base64 in the element readme-intro-wasm, which the page
// hands over as soon as it has read it and which is decoded, inflated
// (DecompressionStream) and compiled as it inflates. The site's program
// fetches its .wasm as emscripten does.
Module["instantiateWasm"] = (imports, instantiated) => {
  readmeIntroProgram.element("readme-intro-wasm")
    .then(carried => {
      const text = carried || "";
      // Decoded at once where the browser can (a third faster to the first
      // frame than a data: address), else read from a data: address.
      return Uint8Array.fromBase64
        ? new Blob([Uint8Array.fromBase64(text)]).stream()
        : fetch("data:application/octet-stream;base64," + text).then(carried => carried.body);
    })
    .then(stream => WebAssembly.instantiateStreaming(
      new Response(stream.pipeThrough(new DecompressionStream("gzip")),
        { headers: { "Content-Type": "application/wasm" } }), imports))
    .then(result => instantiated(result.instance),
      error => readmeIntroProgram.notice(`this page's program is damaged and cannot start (${error.message})`));
  return {};
};
