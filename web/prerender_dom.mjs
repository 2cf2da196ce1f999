// A document for the site's build, just large enough for the page's own
// script to make its main window in it (web/prerender.mjs): elements keep
// their tag, attributes, children, texts, inline style and listeners'
// count, and which one was given the focus, and are written out as HTML.
// Nothing is laid out: sizes, places and text extents are all 0, which the
// module takes as texts that fit, so every control stays at its table's
// place. What the page's script might do that this document does not know
// throws, so that the pre-rendered window never differs from the page's
// in silence.

const VOID = new Set(['img', 'input', 'br', 'hr', 'meta', 'link']);

// Properties that stand for an attribute of the same name, or of another.
const REFLECTED = {
  id: 'id', className: 'class', type: 'type', htmlFor: 'for', href: 'href', target: 'target',
  rel: 'rel', src: 'src', alt: 'alt', name: 'name', autocomplete: 'autocomplete',
  // A text field's text and a radio button's state are properties in a
  // browser; in HTML they are the attributes that start them.
  value: 'value',
};
const BOOLEAN = { hidden: 'hidden', checked: 'checked', selected: 'selected', inert: 'inert' };
const ENUMERATED = { draggable: 'draggable', spellcheck: 'spellcheck' };

function escapeText(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function escapeAttribute(text) {
  return escapeText(text).replace(/"/g, '&quot;');
}

function kebab(name) {
  return name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
}

class FakeNode {
  constructor(document) {
    this.ownerDocument = document;
    this.parentNode = null;
    this.childNodes = [];
  }

  get firstChild() { return this.childNodes[0] ?? null; }
  get parentElement() { return this.parentNode instanceof FakeElement ? this.parentNode : null; }

  get textContent() {
    return this.childNodes.map((child) => child.textContent).join('');
  }

  set textContent(text) {
    this.replaceChildren();
    if (text !== '') this.append(String(text));
  }

  append(...nodes) {
    for (const node of nodes) {
      const child = typeof node === 'string' ? new FakeText(this.ownerDocument, node) : node;
      child.remove();
      child.parentNode = this;
      this.childNodes.push(child);
    }
  }

  replaceChildren(...nodes) {
    for (const child of [...this.childNodes]) child.remove();
    this.append(...nodes);
  }

  remove() {
    if (!this.parentNode) return;
    const siblings = this.parentNode.childNodes;
    siblings.splice(siblings.indexOf(this), 1);
    this.parentNode = null;
  }

  replaceWith(node) {
    const parent = this.parentNode;
    if (!parent) return;
    node.remove();
    parent.childNodes.splice(parent.childNodes.indexOf(this), 1, node);
    node.parentNode = parent;
    this.parentNode = null;
  }

  contains(node) {
    for (let at = node; at; at = at.parentNode) if (at === this) return true;
    return false;
  }
}

export class FakeText extends FakeNode {
  constructor(document, data) {
    super(document);
    this.data = data;
  }

  get textContent() { return this.data; }
  set textContent(text) { this.data = String(text); }

  html() { return escapeText(this.data); }
}

// One step of a selector: a tag, an id, classes and attributes, or
// :scope; and how it joins the step before (' ' or '>').
function parseSelector(text) {
  return text.split(',').map((one) => {
    const steps = [];
    let joiner = ' ';
    const tokens = one.trim().match(/>|[^\s>]+/g) ?? [];
    for (const token of tokens) {
      if (token === '>') { joiner = '>'; continue; }
      const step = { joiner, tag: null, ids: [], classes: [], attributes: [], scope: false };
      const pattern = /^([a-z][a-z0-9]*)|#([\w-]+)|\.([\w-]+)|\[([\w-]+)(?:="([^"]*)")?\]|(:scope)/y;
      let at = 0;
      while (at < token.length) {
        pattern.lastIndex = at;
        const m = pattern.exec(token);
        if (!m) throw new Error(`the build's document cannot read the selector '${text}'`);
        if (m[1]) step.tag = m[1];
        else if (m[2]) step.ids.push(m[2]);
        else if (m[3]) step.classes.push(m[3]);
        else if (m[4]) step.attributes.push([m[4], m[5]]);
        else step.scope = true;
        at = pattern.lastIndex;
      }
      steps.push(step);
      joiner = ' ';
    }
    return steps;
  });
}

function matchesStep(element, step, scope) {
  if (step.scope) return element === scope;
  if (step.tag && element.localName !== step.tag) return false;
  if (step.ids.some((id) => element.getAttribute('id') !== id)) return false;
  if (step.classes.some((c) => !element.classList.contains(c))) return false;
  return step.attributes.every(([name, value]) => (value === undefined
    ? element.hasAttribute(name) : element.getAttribute(name) === value));
}

function matchesSteps(element, steps, last, scope) {
  if (!matchesStep(element, steps[last], scope)) return false;
  if (last === 0) return true;
  const { joiner } = steps[last];
  for (let at = element.parentElement; at; at = at.parentElement) {
    if (matchesSteps(at, steps, last - 1, scope)) return true;
    if (joiner === '>') return false;
  }
  return false;
}

export class FakeElement extends FakeNode {
  constructor(document, tag) {
    super(document);
    this.localName = tag;
    this.attributes = new Map();
    this.listeners = 0;
    const attributes = this.attributes;
    const element = this;
    this.style = new Proxy({}, {
      set(target, name, value) { target[name] = String(value); return true; },
    });
    this.dataset = new Proxy({}, {
      get(target, name) { return attributes.get(`data-${kebab(String(name))}`); },
      set(target, name, value) { element.setAttribute(`data-${kebab(String(name))}`, value); return true; },
    });
    this.classList = {
      contains: (c) => (attributes.get('class') ?? '').split(/\s+/).includes(c),
      add: (...names) => {
        const classes = (attributes.get('class') ?? '').split(/\s+/).filter(Boolean);
        for (const c of names) if (!classes.includes(c)) classes.push(c);
        element.setAttribute('class', classes.join(' '));
      },
      remove: (...names) => {
        const classes = (attributes.get('class') ?? '').split(/\s+/).filter(Boolean);
        element.setAttribute('class', classes.filter((c) => !names.includes(c)).join(' '));
      },
      toggle: (c, force) => {
        const on = force ?? !element.classList.contains(c);
        if (on) element.classList.add(c); else element.classList.remove(c);
        return on;
      },
    };
    for (const [property, attribute] of Object.entries(REFLECTED)) {
      Object.defineProperty(this, property, {
        get: () => attributes.get(attribute) ?? '',
        set: (value) => this.setAttribute(attribute, value),
      });
    }
    for (const [property, attribute] of Object.entries(BOOLEAN)) {
      Object.defineProperty(this, property, {
        get: () => attributes.has(attribute),
        set: (value) => { if (value) this.setAttribute(attribute, ''); else this.removeAttribute(attribute); },
      });
    }
    for (const [property, attribute] of Object.entries(ENUMERATED)) {
      Object.defineProperty(this, property, {
        get: () => attributes.get(attribute) === 'true',
        set: (value) => this.setAttribute(attribute, value ? 'true' : 'false'),
      });
    }
    Object.defineProperty(this, 'tabIndex', {
      get: () => Number(attributes.get('tabindex') ?? (['button', 'input', 'a'].includes(tag) ? 0 : -1)),
      set: (value) => this.setAttribute('tabindex', value),
    });
    // No other property can be set: a property the page's script sets that
    // this document does not write out would be lost.
    Object.preventExtensions(this);
  }

  get tagName() { return this.localName.toUpperCase(); }
  get children() { return this.childNodes.filter((child) => child instanceof FakeElement); }
  get firstElementChild() { return this.children[0] ?? null; }
  get lastElementChild() { return this.children.at(-1) ?? null; }

  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.get(name) ?? null; }
  hasAttribute(name) { return this.attributes.has(name); }
  removeAttribute(name) { this.attributes.delete(name); }

  addEventListener() { this.listeners += 1; }
  removeEventListener() {}
  focus() { this.ownerDocument.activeElement = this; }

  // No layout: every box is empty at 0, 0.
  get offsetLeft() { return 0; }
  get offsetTop() { return 0; }
  get offsetWidth() { return 0; }
  get offsetHeight() { return 0; }
  get clientWidth() { return 0; }
  get clientHeight() { return 0; }
  getBoundingClientRect() { return { left: 0, top: 0, right: 0, bottom: 0, width: 0, height: 0 }; }
  getClientRects() { return []; }

  matches(selector, scope = null) {
    return parseSelector(selector).some((steps) => matchesSteps(this, steps, steps.length - 1, scope));
  }

  closest(selector) {
    for (let at = this; at; at = at.parentElement) if (at.matches(selector)) return at;
    return null;
  }

  *descendants() {
    for (const child of this.children) {
      yield child;
      yield* child.descendants();
    }
  }

  querySelectorAll(selector) {
    return [...this.descendants()].filter((element) => element.matches(selector, this));
  }

  querySelector(selector) {
    return this.querySelectorAll(selector)[0] ?? null;
  }

  // The element as HTML; `extra` adds attributes to an element.
  html(extra = () => []) {
    const attributes = [...this.attributes, ...extra(this)].map(([name, value]) => (
      BOOLEAN[name] !== undefined && value === '' ? ` ${name}` : ` ${name}="${escapeAttribute(value)}"`));
    const open = `<${this.localName}${attributes.join('')}>`;
    if (VOID.has(this.localName)) return open;
    return `${open}${this.childNodes.map((child) => child.html(extra)).join('')}</${this.localName}>`;
  }

  // The inline style as CSS declarations, or ''.
  styleText() {
    return Object.entries(this.style).map(([name, value]) => `${kebab(name)}: ${value}`)
      .filter((declaration) => !declaration.endsWith(': ')).join('; ');
  }
}

class FakeRange {
  selectNodeContents() {}
  setStart() {}
  setEnd() {}
  getClientRects() { return []; }
  getBoundingClientRect() { return { left: 0, top: 0, right: 0, bottom: 0, width: 0, height: 0 }; }
}

// The page's document with the elements of its body that the script looks
// up by id, each `tag#id` of `skeleton`, with its children.
export class FakeDocument {
  constructor(skeleton) {
    this.documentElement = new FakeElement(this, 'html');
    this.body = new FakeElement(this, 'body');
    this.documentElement.append(this.body);
    this.activeElement = this.body;
    for (const { tag, id, hidden, children } of skeleton) {
      const element = new FakeElement(this, tag);
      element.id = id;
      element.hidden = hidden;
      for (const child of children) element.append(this.createElement(child));
      this.body.append(element);
    }
  }

  createElement(tag) { return new FakeElement(this, tag); }
  createRange() { return new FakeRange(); }
  getElementById(id) {
    return this.documentElement.querySelectorAll(`#${id}`)[0] ?? null;
  }

  querySelectorAll(selector) { return this.documentElement.querySelectorAll(selector); }
  querySelector(selector) { return this.documentElement.querySelector(selector); }
  contains(node) { return this.documentElement.contains(node); }
  addEventListener() {}
  removeEventListener() {}
}
