// Settings of the typed cloud client. The credentials are carried for
// callers that read them, but no operation applies them by itself: an
// operation is authorised only by its own `authorization` argument.
import type { RawAxiosRequestConfig } from "axios";

export type AccessToken =
  string | Promise<string> | ((name?: string, scopes?: string[]) => string | Promise<string>);

export type ApiKey = string | Promise<string> | ((name: string) => string | Promise<string>);

export interface AwsV4Signature {
  options?: { region?: string; service?: string };
  credentials?: { accessKeyId?: string; secretAccessKey?: string; sessionToken?: string };
}

export type FormDataConstructor = new () => FormData;

export interface ConfigurationParameters {
  apiKey?: ApiKey;
  username?: string;
  password?: string;
  accessToken?: AccessToken;
  awsv4?: AwsV4Signature;
  basePath?: string;
  serverIndex?: number;
  baseOptions?: RawAxiosRequestConfig;
  formDataCtor?: FormDataConstructor;
}

// "application/json" with optional parameters, or any subtype ending in +json
// (which takes in "application/json-patch+json").
const JSON_MIME = /^(application\/json|[^;/ \t]+\/[^;/ \t]+[+]json)[ \t]*(;.*)?$/i;

export class Configuration {
  apiKey?: ApiKey;
  username?: string;
  password?: string;
  accessToken?: AccessToken;
  awsv4?: AwsV4Signature;
  basePath?: string;
  serverIndex?: number;
  /** Merged into every request; its headers are a fresh copy. */
  baseOptions: RawAxiosRequestConfig;
  /** Replaces the form-data constructor of multipart operations. */
  formDataCtor?: FormDataConstructor;

  constructor(param: ConfigurationParameters = {}) {
    this.apiKey = param.apiKey;
    this.username = param.username;
    this.password = param.password;
    this.accessToken = param.accessToken;
    this.awsv4 = param.awsv4;
    this.basePath = param.basePath;
    this.serverIndex = param.serverIndex;
    this.baseOptions = { ...param.baseOptions, headers: { ...param.baseOptions?.headers } };
    this.formDataCtor = param.formDataCtor;
  }

  isJsonMime(mime: string): boolean {
    return JSON_MIME.test(mime);
  }
}
