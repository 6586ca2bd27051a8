// The player's program runs this after program_side.js (--pre-js,
// cmake/web_site.cmake): its wasm is not fetched but carried by the page,
// one gzip member in base64 cut into the elements readme-intro-wasm.0, .1
// and so on (cmake/page_element.py), which the page hands over each as soon
// as it has read it: each is decoded as it comes, and the whole inflated
// (DecompressionStream) and compiled as it inflates, while the page is still
// read. The site's program fetches its .wasm as emscripten does.
Module["instantiateWasm"] = (imports, instantiated) => {
  // Decoded at once where the browser can, else read from a data: address.
  const decode = text => (Uint8Array.fromBase64
    ? Promise.resolve(Uint8Array.fromBase64(text))
    : fetch("data:application/octet-stream;base64," + text).then(piece => piece.arrayBuffer())
      .then(bytes => new Uint8Array(bytes)));
  // The pieces end where the page, read whole, has none more.
  const pieces = new ReadableStream({
    async start(controller) {
      for (let k = 0; ; k++) {
        const text = await readmeIntroProgram.element(`readme-intro-wasm.${k}`);
        if (text === null)
          break;
        controller.enqueue(await decode(text));
      }
      controller.close();
    },
  });
  WebAssembly.instantiateStreaming(
    new Response(pieces.pipeThrough(new DecompressionStream("gzip")),
      { headers: { "Content-Type": "application/wasm" } }), imports)
    .then(result => instantiated(result.instance),
      error => readmeIntroProgram.notice(`this page's program is damaged and cannot start (${error.message})`));
  return {};
};
