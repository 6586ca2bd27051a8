// The player's program runs this first (--pre-js, cmake/web_site.cmake): its
// wasm is not fetched but carried by the page, one gzip member in base64 in
// the element readme-intro-wasm, which the browser decodes, inflates
// (DecompressionStream) and compiles as it inflates. The site's program
// fetches its .wasm as emscripten does.
Module["instantiateWasm"] = (imports, instantiated) => {
  const text = document.getElementById("readme-intro-wasm").textContent;
  // Decoded at once where the browser can (a third faster to the first frame
  // than a data: address), else read from a data: address.
  const compressed = Uint8Array.fromBase64
    ? Promise.resolve(new Blob([Uint8Array.fromBase64(text)]).stream())
    : fetch("data:application/octet-stream;base64," + text).then(carried => carried.body);
  compressed
    .then(stream => WebAssembly.instantiateStreaming(
      new Response(stream.pipeThrough(new DecompressionStream("gzip")),
        { headers: { "Content-Type": "application/wasm" } }), imports))
    .then(result => instantiated(result.instance),
      error => readmeIntroPage.notice(`this page's program is damaged and cannot start (${error.message})`));
  return {};
};
